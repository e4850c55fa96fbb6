#pragma once
// The program object: owns every open browser window and the single
// instances of the other windows, with their loaded / shown / hidden /
// unloaded lifecycle, and ends the program.
#include <memory>
#include <vector>

#include "platform/Host.h"
#include "settings/SettingsFile.h"

namespace obre {

namespace browser {
class Form1;
class frmSplash;
}  // namespace browser

// Where OBRE keeps its files: the program folder and the machine-wide system
// folder of the parental files.
struct Folders {
    settings::Folder app;
    settings::Folder system;
};

class Program {
public:
    Program(platform::Host& host, Folders folders);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Host& host() const { return host_; }
    const Folders& folders() const { return folders_; }

    // Shows the splash window, which asks how many windows to open.
    browser::frmSplash& start();

    // Creates a browser window and shows it; its start-up has run completely
    // when this returns.
    browser::Form1& openBrowserWindow();
    std::vector<browser::Form1*> browserWindows() const;

    // The single options dialog: loaded if needed, shown and brought to the front.
    void showOptions();

    // The single instance of a form class, when it is loaded.
    template <typename F>
    F* loaded() const {
        for (const auto& entry : forms_) {
            if (auto* form = dynamic_cast<F*>(entry.form.get())) return form;
        }
        return nullptr;
    }
    // The single instance of a form class, loaded (with its load steps) if
    // it is not.
    template <typename F>
    F& loadSingle() {
        if (auto* form = loaded<F>()) return *form;
        auto form = std::make_unique<F>(*this);
        auto& ref = *form;
        load(std::move(form));
        return ref;
    }
    // Loads if needed, shows modeless and brings to the front.
    template <typename F>
    F& showSingle() {
        auto& form = loadSingle<F>();
        show(form);
        return form;
    }

    // Loads a form: builds its window and runs its load steps. The program
    // takes ownership of it.
    void load(std::unique_ptr<platform::Form> form);
    void show(platform::Form& form);
    // Hides a form; the program ends when no window is left on screen once
    // the running handler has returned.
    void hide(platform::Form& form);
    // Unloads a form without its shutdown steps; the program ends when no
    // window is left on screen.
    void unload(platform::Form& form);
    bool isLoaded(const platform::Form& form) const;
    bool isShown(const platform::Form& form) const;

    // The user closes a form's window: its shutdown steps, then unload.
    void closeRequested(platform::Form& form);

    // A window is on its way (a launch waiting out its pause): the program
    // keeps running meanwhile even with no window on screen. Each hold is
    // released once, after the window has opened or has been given up.
    void holdOpen() { ++holds_; }
    void releaseHold();

    // Ends the program at once: every window goes, no shutdown steps run.
    void endAtOnce();
    bool ended() const { return ended_; }

private:
    struct Entry {
        std::unique_ptr<platform::Form> form;
        bool shown = false;
    };
    Entry* find(const platform::Form& form);
    const Entry* find(const platform::Form& form) const;
    bool anyShown() const;
    void quitWhenNothingShown();

    platform::Host& host_;
    Folders folders_;
    std::vector<Entry> forms_;
    // Unloaded forms wait here, since the handler that unloaded one may still
    // be running on it.
    std::vector<std::unique_ptr<platform::Form>> unloaded_;
    bool ended_ = false;
    int holds_ = 0;
    // Calls left for later reach the program only while it exists.
    std::shared_ptr<Program*> self_;
};

}  // namespace obre
