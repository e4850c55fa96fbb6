#pragma once
// Every box and dialog a browser window opens goes through here, so the
// window always knows whether one is open. While one is, the page events
// that its nested event loop delivers leave alone what the handler is
// working with: no second box opens, the address box keeps its text, and
// what such an event wants to show waits until the box has closed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace obre::browser {

class WindowBoxes {
public:
    WindowBoxes(platform::Host& host, platform::Form& window, platform::CommonDialog& dialog);
    WindowBoxes(const WindowBoxes&) = delete;
    WindowBoxes& operator=(const WindowBoxes&) = delete;

    bool anyOpen() const { return open_ > 0; }
    // A box of the window's own handlers (not one a site asked for).
    bool ownBoxOpen() const { return ownOpen_ > 0; }

    void message(const std::string& text, int style = platform::vbOKOnly,
                 const std::string& title = platform::kProgramTitle);
    bool askYesNo(const std::string& text, const std::string& title = platform::kProgramTitle);
    // Yes/No asked for a site (a permission, going on to it).
    bool askForSite(const std::string& text, const std::string& title);
    platform::SaveAnswer askToSave(const std::string& text);
    std::optional<platform::SignIn> signIn(const std::string& prompt, const std::string& title,
                                           const std::string& user);
    platform::Host::PageDialogResult pageDialog(const std::string& title, const platform::PageDialog& dialog,
                                                bool offerToStop);
    void closePageDialogs();

    // The window's dialog component for one dialog: an open box while the
    // loan lives. Filter, title and flags are the borrower's to set and go
    // back to their defaults afterwards, so no dialog shows another's.
    class DialogLoan {
    public:
        explicit DialogLoan(WindowBoxes& boxes);
        ~DialogLoan();
        DialogLoan(const DialogLoan&) = delete;
        DialogLoan& operator=(const DialogLoan&) = delete;
        platform::CommonDialog* operator->() const { return &boxes_.dialog_; }
        platform::CommonDialog& operator*() const { return boxes_.dialog_; }

    private:
        WindowBoxes& boxes_;
    };
    DialogLoan dialog() { return DialogLoan(*this); }

    // Runs the call now when no box is open, else as soon as the last one
    // has closed (once, in the order asked).
    void whenNoneOpen(std::function<void()> call);

private:
    // Counts a box as open for as long as it lives.
    class Open {
    public:
        enum class For { Window, Site };
        explicit Open(WindowBoxes& boxes, For asker = For::Window);
        ~Open();
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        WindowBoxes& boxes_;
        For asker_;
    };
    void closed();

    platform::Host& host_;
    platform::Form& window_;
    platform::CommonDialog& dialog_;
    int open_ = 0;
    int ownOpen_ = 0;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace obre::browser
