#pragma once
// The program object: owns every open browser window and the single
// instances of the other windows, with their loaded / shown / hidden /
// unloaded lifecycle, and ends the program. It sits above the window
// folders, which reach it through platform::ProgramServices.
#include <memory>
#include <vector>

#include "downloads/DownloadList.h"
#include "platform/ProgramServices.h"

namespace obre {

namespace browser {
class Form1;
class frmSplash;
}  // namespace browser

inline constexpr const char* kDownloadsStillRunning = "Downloads are still running. Cancel them and quit?";

class Program final : public platform::ProgramServices {
public:
    Program(platform::Host& host, Folders folders);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Host& host() const override { return host_; }
    const Folders& folders() const override { return folders_; }

    // Shows the splash window, which asks how many windows to open.
    browser::frmSplash& start();

    // Creates a browser window and shows it; its start-up has run completely
    // when this returns.
    browser::Form1& openBrowserWindow();
    std::vector<browser::Form1*> browserWindows() const;
    platform::WebBrowser& openBrowser() override;
    std::size_t browserWindowCount() const override { return browserWindows().size(); }

    void showOptions() override;
    void showLauncher() override;
    void showDownloads(bool takeKeyboard) override;
    bool readyToEnd() override;

    // The form lifecycle of platform::ProgramServices.
    void load(std::unique_ptr<platform::Form> form) override;
    void show(platform::Form& form) override;
    void hide(platform::Form& form) override;
    void unload(platform::Form& form) override;
    bool isLoaded(const platform::Form& form) const override;
    bool isShown(const platform::Form& form) const;

    void closeRequested(platform::Form& form) override;
    void closeLater(platform::Form& form) override;
    void holdOpen() override { ++holds_; }
    void releaseHold() override;
    std::set<std::string>& unconfirmedHosts() override { return unconfirmedHosts_; }
    // Every download, whichever window it came from.
    downloads::DownloadList& downloads() { return downloads_; }
    void endAtOnce() override;
    bool ended() const override { return ended_; }

private:
    platform::Form* findLoaded(const std::function<bool(const platform::Form&)>& matches) const override;

    struct Entry {
        std::unique_ptr<platform::Form> form;
        bool shown = false;
    };
    Entry* find(const platform::Form& form);
    const Entry* find(const platform::Form& form) const;
    bool anyShown() const;
    void destroyWindow(platform::Form& form);
    // Closing this form leaves no window on screen while downloads run: asks
    // whether to cancel them and quit. False when the user keeps them.
    bool mayCloseWithDownloads(const platform::Form& form);
    // Cancels every download; the program stays until the last has gone.
    void cancelDownloadsBeforeTheEnd();
    void downloadsChanged();
    void quitWhenNothingShown();

    platform::Host& host_;
    Folders folders_;
    std::vector<Entry> forms_;
    // Unloaded forms wait here, since the handler that unloaded one may still
    // be running on it.
    std::vector<std::unique_ptr<platform::Form>> unloaded_;
    bool ended_ = false;
    int holds_ = 0;
    std::set<std::string> unconfirmedHosts_;
    downloads::DownloadList downloads_;
    // The program ends once the cancelled downloads have gone.
    bool waitingForCancels_ = false;
    // Calls left for later reach the program only while it exists.
    std::shared_ptr<Program*> self_;
};

}  // namespace obre
