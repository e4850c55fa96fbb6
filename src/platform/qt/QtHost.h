#pragma once
// The platform services on Qt: message and input boxes, the per-user
// settings store, the clock, the desktop, the controls with behaviour of
// their own, the windows of forms, and ending the program.
#include <QPointer>
#include <QSettings>
#include <QString>
#include <unordered_map>

#include "platform/Host.h"
#include "platform/qt/FreedMemory.h"
#include "platform/qt/QtDownloads.h"
#include "platform/qt/WebEngine.h"
#include "platform/qt/ZoomWheelFilter.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::qt {

class FormWindow;
class PageDialogBox;

class QtHost : public platform::Host {
public:
    struct Options {
        // Where the web profile keeps its data; empty means the per-user
        // data folder.
        QString webStoragePath;
    };
    QtHost();
    explicit QtHost(Options options);
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // The program whose forms these windows show; close requests go to it.
    void setProgram(platform::ProgramServices* program) { program_ = program; }

    WebEngine& webEngine() { return webEngine_; }
    // Starts the web engine while the program waits, drawing its first page
    // in the window on screen (see WebEngine::warmUp).
    void warmUpWebEngine();
    // The window of a form while it exists.
    FormWindow* windowOf(const platform::Form& form) const;
    // Whether the program has asked to end.
    bool quitRequested() const { return quitRequested_; }

    void MsgBox(const std::string& text, int style, const std::string& title) override;
    platform::SaveAnswer AskToSave(const std::string& text, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title, bool masked) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    bool Confirm(const std::string& text, const std::string& title, const std::string& confirm) override;
    std::optional<platform::SignIn> SignInBox(const std::string& prompt, const std::string& title,
                                              const std::string& user) override;
    PageDialogResult PageDialogBox(platform::Form& owner, const std::string& title, const platform::PageDialog& dialog,
                                   bool offerToStop) override;
    void closePageDialogs(platform::Form& owner) override;

    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override;
    std::optional<std::string> GetSetting(const std::string& section, const std::string& key) override;

    void openInDefaultBrowser(const std::string& address) override;
    void openFile(const std::string& path) override;
    void showInFolder(const std::string& path) override;
    std::string downloadFolder() override;
    void setDownloadEvents(platform::DownloadEvents* events) override;
    void cancelDownload(platform::DownloadId id) override;

    Clock::time_point now() override { return Clock::now(); }
    void sleepUntil(Clock::time_point when) override;
    void idleUntil(Clock::time_point when) override;

    std::unique_ptr<platform::WebBrowser> createWebBrowser(const std::string& name, const platform::Rect& design,
                                                           bool visible) override;
    std::unique_ptr<platform::RichTextBox> createRichTextBox(const std::string& name, const platform::Rect& design,
                                                             bool visible) override;
    std::unique_ptr<platform::CommonDialog> createCommonDialog() override;

    platform::Rect screenArea() override;
    std::string platformVersion() override;
    void createWindow(platform::Form& form) override;
    void showWindow(platform::Form& form) override;
    void showWindowInBackground(platform::Form& form) override;
    void hideWindow(platform::Form& form) override;
    void destroyWindow(platform::Form& form) override;
    void repaint(platform::Form& form) override;

    void later(std::function<void()> call) override;
    void quit() override;

private:
    void closeRequested(platform::Form& form);

    QtDownloads downloads_;
    WebEngine webEngine_;
    QSettings settings_;
    ZoomWheelFilter zoomWheel_;
    platform::ProgramServices* program_ = nullptr;
    std::unordered_map<const platform::Form*, FormWindow*> windows_;
    std::unordered_multimap<const platform::Form*, QPointer<qt::PageDialogBox>> pageDialogs_;
    FreedMemory freedMemory_;
    bool quitRequested_ = false;
    bool idling_ = false;
};

}  // namespace obre::qt
