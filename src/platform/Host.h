#pragma once
// The services the core asks of the platform: message and input boxes, the
// per-user settings store, the clock, the desktop, the controls with
// behaviour of their own, and the windows of forms.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/CommonDialog.h"
#include "platform/Downloads.h"
#include "platform/Form.h"
#include "platform/RichTextBox.h"
#include "platform/WebBrowser.h"

namespace obre::platform {

// Message box styles.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbCritical = 16;
inline constexpr int vbInformation = 64;

// The answers to the question whether to save changed text.
enum class SaveAnswer { Save, Discard, Cancel };

class Host {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~Host() = default;

    // A modal message box with an OK button; style 0, 16 or 64.
    virtual void MsgBox(const std::string& text, int style = vbOKOnly,
                        const std::string& title = kProgramTitle) = 0;
    // A modal question with the buttons Save, Discard and Cancel; closing
    // the box is Cancel.
    virtual SaveAnswer AskToSave(const std::string& text, const std::string& title = kProgramTitle) = 0;
    // A modal input box; nothing when cancelled. A masked box hides what is typed.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                bool masked) = 0;

    // A modal question with the buttons Yes and No (the default); closing
    // the box is No.
    virtual bool AskYesNo(const std::string& text, const std::string& title = kProgramTitle) = 0;
    // A page's own dialog over the window of `owner`, with the title given:
    // OK alone for an alert, OK and Cancel otherwise, and a text box for a
    // prompt. It does not hold the window: the window can be closed while it
    // is open (closePageDialogs, then Cancel). offerToStop adds a check box
    // to stop the page's further dialogs; stop tells whether it was ticked.
    struct PageDialogResult {
        PageDialogAnswer answer;
        bool stop = false;
    };
    virtual PageDialogResult PageDialogBox(Form& owner, const std::string& title, const PageDialog& dialog,
                                           bool offerToStop) = 0;
    // Closes the page dialogs open over the window of `owner`, as Cancel.
    virtual void closePageDialogs(Form& owner) = 0;
    // A modal question with the button `confirm` and Cancel (the default);
    // closing the box is Cancel.
    virtual bool Confirm(const std::string& text, const std::string& title, const std::string& confirm) = 0;
    // A modal box for signing in: the prompt, a user name (filled in with
    // `user`) and a masked password, OK and Cancel; nothing when cancelled.
    virtual std::optional<SignIn> SignInBox(const std::string& prompt, const std::string& title,
                                            const std::string& user) = 0;

    // The per-user settings store, application "OBRE".
    virtual void SaveSetting(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual std::optional<std::string> GetSetting(const std::string& section, const std::string& key) = 0;

    // Opens an address in the user's default web browser.
    virtual void openInDefaultBrowser(const std::string& address) = 0;
    // Hands a file to the desktop's default application for its type.
    virtual void openFile(const std::string& path) = 0;
    // Shows the folder that holds the file, in the desktop's file manager.
    virtual void showInFolder(const std::string& path) = 0;
    // The user's folder for downloads, as the desktop names it.
    virtual std::string downloadFolder() = 0;
    // The program's download list, told of every download from any window.
    virtual void setDownloadEvents(DownloadEvents* events) = 0;
    // Cancels a download; what it wrote goes.
    virtual void cancelDownload(DownloadId id) = 0;

    // Monotonic time, and a wait that handles nothing meanwhile.
    virtual Clock::time_point now() = 0;
    virtual void sleepUntil(Clock::time_point when) = 0;
    // A wait during which the platform may go on with its own background
    // work (starting the web engine, say), but takes no user input, closes
    // no window and runs no handler of the program.
    virtual void idleUntil(Clock::time_point when) = 0;

    // Controls with behaviour of their own, for a form under construction.
    virtual std::unique_ptr<WebBrowser> createWebBrowser(const std::string& name, const Rect& design,
                                                         bool visible) = 0;
    virtual std::unique_ptr<RichTextBox> createRichTextBox(const std::string& name, const Rect& design,
                                                           bool visible) = 0;
    virtual std::unique_ptr<CommonDialog> createCommonDialog() = 0;

    // The part of the screen that windows may use (without the desktop's
    // panels), in twips.
    virtual Rect screenArea() = 0;

    // The toolkit and web engine this build runs on, e.g. "Qt 6.4.2, Qt
    // WebEngine 6.4.2 (Chromium 102.0.5005.177)".
    virtual std::string platformVersion() = 0;

    // Windows of forms. createWindow builds the (hidden) window of a form
    // whose controls exist; showWindow shows it modeless and brings it to the
    // front; destroyWindow removes it without asking the form anything.
    virtual void createWindow(Form& form) = 0;
    virtual void showWindow(Form& form) = 0;
    // Shows it without taking the keyboard from the window that has it.
    virtual void showWindowInBackground(Form& form) = 0;
    virtual void hideWindow(Form& form) = 0;
    virtual void destroyWindow(Form& form) = 0;
    // Draws what changed on the form now, from inside a long handler.
    virtual void repaint(Form& form) = 0;

    // Runs the call once the handler running now has returned to the event
    // loop (not inside a modal box or a wait the handler started).
    virtual void later(std::function<void()> call) = 0;
    // Ends the program: the event loop stops; nothing more is shown.
    virtual void quit() = 0;
};

}  // namespace obre::platform
