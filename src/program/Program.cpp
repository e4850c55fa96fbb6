/*
 * Owns every form as an entry with a shown flag: load creates the host window and runs Form_Load,
 * show and hide flip the flag and the host window, and unload destroys the host window and parks
 * the form in unloaded_. The program quits once nothing is shown and no hold is taken, or at once
 * through endAtOnce. Running downloads can delay that quit: cancelling them sets
 * waitingForCancels_ and takes a hold, and downloadsChanged finishes the end when the last
 * download has stopped. Calls left for later capture a weak pointer to self_, so they do nothing
 * once the program is destroyed.
 */
#include "program/Program.h"

#include <algorithm>

#include "bookmarks/main.h"
#include "downloads/frmDownloads.h"
#include "browser/Form1.h"
#include "browser/WindowCascade.h"
#include "browser/frmSplash.h"
#include "options/Form2.h"

namespace obre {

Program::Program(platform::Host& host, Folders folders)
    : host_(host), folders_(std::move(folders)), downloads_(host), self_(std::make_shared<Program*>(this)) {
    host_.setDownloadEvents(&downloads_);
    // A new download brings up the downloads window without taking the keyboard from the window in
    // use.
    downloads_.onStart = [this] { showDownloads(false); };
    downloads_.onChange = [this] { downloadsChanged(); };
}

Program::~Program() {
    // The host gets no more download events once the program starts tearing down.
    host_.setDownloadEvents(nullptr);
    for (auto& entry : forms_) host_.destroyWindow(*entry.form);
}

void Program::destroyWindow(platform::Form& form) {
    // A browser window's downloads go on without it.
    if (const auto* window = dynamic_cast<const browser::Form1*>(&form)) downloads_.controlGone(window->web);
    host_.destroyWindow(form);
}

browser::frmSplash& Program::start() {
    auto splash = std::make_unique<browser::frmSplash>(*this);
    auto& ref = *splash;
    load(std::move(splash));
    show(ref);
    return ref;
}

browser::Form1& Program::openBrowserWindow() {
    // Forms parked by earlier unloads are freed only here, when a new browser window is opened.
    unloaded_.clear();
    auto window = std::make_unique<browser::Form1>(*this);
    auto& ref = *window;
    // A window opened while another is on screen steps aside from the last.
    const auto windows = browserWindows();
    // Searching from the back finds the most recently loaded browser window that is shown; if
    // every window is hidden, the new one keeps its default position.
    const auto last = std::find_if(windows.rbegin(), windows.rend(), [this](auto* w) { return isShown(*w); });
    if (last != windows.rend()) {
        ref.openingPosition = browser::cascadePosition((*last)->placement, host_.screenArea(), ref.openingWidth(),
                                                       ref.openingHeight());
    }
    load(std::move(window));
    show(ref);
    return ref;
}

std::vector<browser::Form1*> Program::browserWindows() const {
    std::vector<browser::Form1*> windows;
    for (const auto& entry : forms_) {
        if (auto* w = dynamic_cast<browser::Form1*>(entry.form.get())) windows.push_back(w);
    }
    return windows;
}

platform::WebBrowser& Program::openBrowser() { return openBrowserWindow().web; }

void Program::showOptions() { showSingle<options::Form2>(); }
void Program::showLauncher() { showSingle<bookmarks::main>(); }

void Program::showDownloads(bool takeKeyboard) {
    if (ended_) return;
    auto* form = loaded<downloads::frmDownloads>();
    if (!form) {
        auto window = std::make_unique<downloads::frmDownloads>(*this, downloads_);
        form = window.get();
        load(std::move(window));
    }
    // Taking the keyboard goes through show; otherwise the entry is marked shown by hand and the
    // window opens behind the one in use.
    if (takeKeyboard) return show(*form);
    if (auto* entry = find(*form)) {
        entry->shown = true;
        host_.showWindowInBackground(*form);
    }
}

void Program::downloadsChanged() {
    if (auto* form = loaded<downloads::frmDownloads>()) form->refresh();
    // This runs only after a cancel-all, once the last download has stopped: an ended program
    // quits now, any other gives back the hold taken while cancelling.
    if (!waitingForCancels_ || downloads_.anyRunning()) return;
    waitingForCancels_ = false;
    if (ended_) return host_.quit();
    releaseHold();
}

void Program::cancelDownloadsBeforeTheEnd() {
    downloads_.cancelAll();
    // When nothing is still running there is nothing to wait for. A second call while waiting
    // returns here, so only one hold is ever taken.
    if (!downloads_.anyRunning() || waitingForCancels_) return;
    waitingForCancels_ = true;
    // After endAtOnce no hold is taken; downloadsChanged quits directly.
    if (!ended_) holdOpen();
}

bool Program::mayCloseWithDownloads(const platform::Form& form) {
    if (!downloads_.anyRunning()) return true;
    const bool othersShown = std::any_of(forms_.begin(), forms_.end(),
                                         [&](const Entry& e) { return e.shown && e.form.get() != &form; });
    // Another window on screen keeps the program alive, so the downloads go on without asking.
    if (othersShown) return true;
    if (!host_.Confirm(kDownloadsStillRunning, platform::kProgramTitle, "Quit")) return false;
    cancelDownloadsBeforeTheEnd();
    return true;
}

bool Program::readyToEnd() {
    for (auto* window : browserWindows()) {
        // Any window may refuse to close, and a question it asks may let the program end
        // meanwhile.
        if (!window->Form_QueryUnload() || ended_) return false;
    }
    if (downloads_.anyRunning()) {
        if (!host_.Confirm(kDownloadsStillRunning, platform::kProgramTitle, "Quit")) return false;
        cancelDownloadsBeforeTheEnd();
    }
    return true;
}

platform::Form* Program::findLoaded(const std::function<bool(const platform::Form&)>& matches) const {
    for (const auto& entry : forms_) {
        if (matches(*entry.form)) return entry.form.get();
    }
    return nullptr;
}

void Program::load(std::unique_ptr<platform::Form> form) {
    auto& ref = *form;
    // The entry starts hidden, and the host window exists before Form_Load runs.
    forms_.push_back({std::move(form), false});
    host_.createWindow(ref);
    ref.Form_Load();
}

void Program::show(platform::Form& form) {
    if (ended_) return;
    if (auto* entry = find(form)) {
        entry->shown = true;
        host_.showWindow(form);
    }
}

void Program::hide(platform::Form& form) {
    auto* entry = find(form);
    if (!entry) return;
    entry->shown = false;
    host_.hideWindow(form);
    if (anyShown()) return;
    // The handler that hid the last window may go on to show another (the
    // launcher hides itself and shows the next bookmark window), so the
    // program ends only if nothing is shown once it has returned.
    host_.later([self = std::weak_ptr<Program*>(self_)] {
        if (const auto program = self.lock()) (*program)->quitWhenNothingShown();
    });
}

void Program::unload(platform::Form& form) {
    const auto it = std::find_if(forms_.begin(), forms_.end(),
                                 [&](const Entry& e) { return e.form.get() == &form; });
    if (it == forms_.end()) return;
    destroyWindow(form);
    // The form is parked rather than freed, since its own handler may be the caller.
    unloaded_.push_back(std::move(it->form));
    forms_.erase(it);
    quitWhenNothingShown();
}

bool Program::isLoaded(const platform::Form& form) const { return find(form) != nullptr; }

bool Program::isShown(const platform::Form& form) const {
    const auto* entry = find(form);
    return entry && entry->shown;
}

void Program::closeRequested(platform::Form& form) {
    if (!find(form) || ended_) return;
    if (!form.Form_QueryUnload()) return;
    // A question the form asked may have let something end the program or
    // close the form meanwhile.
    if (!find(form) || ended_) return;
    // mayCloseWithDownloads may ask the user too, so the same checks follow it.
    if (!mayCloseWithDownloads(form) || !find(form) || ended_) return;
    form.Form_Unload();
    unload(form);
}

void Program::closeLater(platform::Form& form) {
    host_.later([self = std::weak_ptr<Program*>(self_), form = &form] {
        if (const auto program = self.lock()) (*program)->closeRequested(*form);
    });
}

void Program::endAtOnce() {
    if (ended_) return;
    // ended_ is set before cancelling, so cancelDownloadsBeforeTheEnd takes no hold; with cancels
    // pending, downloadsChanged quits later.
    ended_ = true;
    for (auto& entry : forms_) {
        entry.shown = false;
        host_.hideWindow(*entry.form);
    }
    // Nothing half downloaded stays behind.
    cancelDownloadsBeforeTheEnd();
    if (!waitingForCancels_) host_.quit();
}

void Program::releaseHold() {
    // The count never drops below zero, even on an unmatched release.
    if (holds_ > 0) --holds_;
    quitWhenNothingShown();
}

bool Program::anyShown() const {
    return std::any_of(forms_.begin(), forms_.end(), [](const Entry& e) { return e.shown; });
}

void Program::quitWhenNothingShown() {
    if (ended_ || anyShown() || holds_ > 0) return;
    // Hidden dialogs would otherwise keep an invisible program running.
    while (!forms_.empty()) {
        destroyWindow(*forms_.back().form);
        unloaded_.push_back(std::move(forms_.back().form));
        forms_.pop_back();
    }
    ended_ = true;
    host_.quit();
}

Program::Entry* Program::find(const platform::Form& form) {
    for (auto& entry : forms_) {
        if (entry.form.get() == &form) return &entry;
    }
    return nullptr;
}

const Program::Entry* Program::find(const platform::Form& form) const {
    // The const overload reuses the non-const search; nothing is changed through it.
    return const_cast<Program*>(this)->find(form);
}

}  // namespace obre
