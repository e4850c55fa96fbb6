/*
 * Keeps count of the window's open boxes with scoped guards. Each message, question, sign-in and
 * page dialog holds an Open while the host call runs, and a DialogLoan does the same for the
 * shared common dialog. Boxes asked for by a site count only in open_; the window's own boxes
 * count in ownOpen_ as well. When the last box closes, the calls queued by whenNoneOpen run in
 * order.
 */
#include "browser/WindowBoxes.h"

#include <utility>

namespace obre::browser {

WindowBoxes::WindowBoxes(platform::Host& host, platform::Form& window, platform::CommonDialog& dialog)
    : host_(host), window_(window), dialog_(dialog) {}

WindowBoxes::Open::Open(WindowBoxes& boxes, For asker) : boxes_(boxes), asker_(asker) {
    ++boxes_.open_;
    if (asker_ == For::Window) ++boxes_.ownOpen_;
}

// Only ownOpen_ is lowered here; closed() lowers open_ itself, so queued calls run only after both
// counts are down.
WindowBoxes::Open::~Open() {
    if (asker_ == For::Window) --boxes_.ownOpen_;
    boxes_.closed();
}

void WindowBoxes::closed() {
    if (--open_ > 0) return;
    // What waited may open a box of its own: the rest wait for that one.
    while (open_ == 0 && !waiting_.empty()) {
        // The call leaves the queue before it runs. A box it opens and closes drains the queue
        // through its own closed(), and this way cannot run the same call a second time.
        auto call = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        call();
    }
}

void WindowBoxes::whenNoneOpen(std::function<void()> call) {
    // With no box open, the call runs at once, before this returns.
    if (open_ == 0) return call();
    waiting_.push_back(std::move(call));
}

void WindowBoxes::message(const std::string& text, int style, const std::string& title) {
    const Open open(*this);
    host_.MsgBox(text, style, title);
}

bool WindowBoxes::askYesNo(const std::string& text, const std::string& title) {
    const Open open(*this);
    return host_.AskYesNo(text, title);
}

platform::SaveAnswer WindowBoxes::askToSave(const std::string& text) {
    const Open open(*this);
    return host_.AskToSave(text);
}

bool WindowBoxes::askForSite(const std::string& text, const std::string& title) {
    const Open open(*this, Open::For::Site);
    return host_.AskYesNo(text, title);
}

std::optional<platform::SignIn> WindowBoxes::signIn(const std::string& prompt, const std::string& title,
                                                    const std::string& user) {
    const Open open(*this, Open::For::Site);
    return host_.SignInBox(prompt, title, user);
}

platform::Host::PageDialogResult WindowBoxes::pageDialog(const std::string& title, const platform::PageDialog& dialog,
                                                         bool offerToStop) {
    const Open open(*this, Open::For::Site);
    return host_.PageDialogBox(window_, title, dialog, offerToStop);
}

void WindowBoxes::closePageDialogs() { host_.closePageDialogs(window_); }

WindowBoxes::DialogLoan::DialogLoan(WindowBoxes& boxes) : boxes_(boxes) {
    ++boxes_.open_;
    ++boxes_.ownOpen_;
}

WindowBoxes::DialogLoan::~DialogLoan() {
    // The defaults go back before closed(), so a queued call that borrows the dialog starts from
    // them.
    boxes_.dialog_.Filter = "All Files";
    boxes_.dialog_.DialogTitle.clear();
    boxes_.dialog_.Flags = 0;
    --boxes_.ownOpen_;
    boxes_.closed();
}

}  // namespace obre::browser
