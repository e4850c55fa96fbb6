#pragma once
// What the program's windows ask of the program object above them: the host
// and the folders, the lifecycle of forms, a new browser window, the single
// options dialog and launcher, and the end of the program. The window
// folders reach the program only through this, so none of them includes
// another window folder or the program object.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/Form.h"
#include "platform/Host.h"
#include "settings/SettingsFile.h"

namespace obre {

// Where OBRE keeps its files: the program folder and the machine-wide system
// folder of the parental files.
struct Folders {
    settings::Folder app;
    settings::Folder system;
};

namespace platform {

class WebBrowser;

class ProgramServices {
public:
    virtual ~ProgramServices() = default;

    virtual Host& host() const = 0;
    virtual const Folders& folders() const = 0;

    // Creates a browser window and shows it; its start-up has run completely
    // when this returns. Gives the new window's browser control.
    virtual WebBrowser& openBrowser() = 0;
    virtual std::size_t browserWindowCount() const = 0;
    // The single options dialog and the single bookmark launcher: loaded if
    // needed, shown and brought to the front.
    virtual void showOptions() = 0;
    virtual void showLauncher() = 0;
    // The single Downloads window, loaded if needed and shown; unless
    // takeKeyboard, it leaves the keyboard where it is.
    virtual void showDownloads(bool takeKeyboard) = 0;
    // Before the program ends at the user's word (the launcher's update
    // check): every browser window asks about its changed text, then running
    // downloads are asked about ("Cancel them and quit?") and cancelled.
    // False when the user kept anything: nothing ends.
    virtual bool readyToEnd() = 0;

    // Loads a form: builds its window and runs its load steps. The program
    // takes ownership of it.
    virtual void load(std::unique_ptr<Form> form) = 0;
    virtual void show(Form& form) = 0;
    // Hides a form; the program ends when no window is left on screen once
    // the running handler has returned.
    virtual void hide(Form& form) = 0;
    // Unloads a form without its shutdown steps; the program ends when no
    // window is left on screen.
    virtual void unload(Form& form) = 0;
    virtual bool isLoaded(const Form& form) const = 0;
    // The user closes a form's window (its close box, the window manager, a
    // key): the form may refuse (Form_QueryUnload), else its shutdown steps
    // run and it is unloaded. The one way a window is closed.
    virtual void closeRequested(Form& form) = 0;
    // The same, once the handler running now has returned.
    virtual void closeLater(Form& form) = 0;

    // A window is on its way (a launch waiting out its pause): the program
    // keeps running meanwhile even with no window on screen. Each hold is
    // released once, after the window has opened or has been given up.
    virtual void holdOpen() = 0;
    virtual void releaseHold() = 0;

    // The hosts the user went on to despite their certificates. The engine
    // lets every window go on to them until the program ends, so the program
    // keeps them, not a window.
    virtual std::set<std::string>& unconfirmedHosts() = 0;

    // Ends the program at once: every window goes, no shutdown steps run, no
    // question is asked; running downloads are cancelled and the program
    // ends once they have gone, so nothing half written stays.
    virtual void endAtOnce() = 0;
    virtual bool ended() const = 0;

    // The single instance of a form class, when it is loaded.
    template <typename F>
    F* loaded() const {
        return static_cast<F*>(findLoaded([](const Form& form) { return dynamic_cast<const F*>(&form) != nullptr; }));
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

protected:
    // The first loaded form that matches.
    virtual Form* findLoaded(const std::function<bool(const Form&)>& matches) const = 0;
};

}  // namespace platform
}  // namespace obre
