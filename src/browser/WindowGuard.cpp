#include "browser/WindowGuard.h"

#include "browser/ContentGuard.h"
#include "browser/WindowBoxes.h"
#include "platform/ProgramServices.h"
#include "platform/WebBrowser.h"

namespace obre::browser {

WindowGuard::WindowGuard(platform::WebBrowser& web, WindowBoxes& boxes, platform::ProgramServices& program)
    : web_(web), boxes_(boxes), program_(program) {}

void WindowGuard::readSettings() {
    settings_ = settings::readParentalSettings(program_.folders().system);
    web_.setPageTest(settings_.autoBlock ? platform::WebBrowser::PageTest(guard::hasKeyword) : nullptr);
}

void WindowGuard::showBlocked() { boxes_.message(guard::kBlockedMessage, platform::vbCritical, guard::kBlockedTitle); }

bool WindowGuard::refusesTyped(std::string_view text) {
    if (settings_.autoBlock) {
        if (guard::hasKeyword(text)) {
            showBlocked();
            return true;
        }
        checkPage();
    }
    if (settings_.manualBlock && guard::hitsBlockedSite(text, settings_.sites)) {
        showBlocked();
        return true;
    }
    return false;
}

bool WindowGuard::refusesAddress(std::string_view address) {
    if (!guard::addressBlocked(address, settings_.autoBlock, settings_.manualBlock, settings_.sites)) return false;
    showBlocked();
    return true;
}

void WindowGuard::checkPage() {
    if (!settings_.autoBlock || program_.ended()) return;
    // The page as it is now, scripts' changes included, also while a box
    // of the window is open: what the check finds waits for the box.
    web_.RequestSource();
}

void WindowGuard::pageChecked(bool found) {
    if (!found || !settings_.autoBlock || program_.ended() || caught_) return;
    caught_ = true;
    // Nothing of the page stays readable, behind an open box or the
    // message itself.
    web_.setVisible(false);
    boxes_.whenNoneOpen([this] {
        // Once the program has ended its windows are gone: no second message.
        if (program_.ended()) return;
        showBlocked();
        program_.endAtOnce();
    });
}

bool WindowGuard::refusesLoad(std::string_view address, bool page) {
    if (!on()) return false;
    // A page's own data and the program's own pages carry their content in
    // the address: the page check judges what they show.
    if (address.starts_with("data:") || address.starts_with("about:")) return false;
    if (!guard::addressBlocked(guard::addressToJudge(address), settings_.autoBlock, settings_.manualBlock,
                               settings_.sites)) {
        return false;
    }
    if (!page || refusalShown_) return true;
    refusalShown_ = true;
    // Not inside the engine's question: once it has its answer.
    program_.host().later([this, alive = alive_] {
        if (!*alive) return;
        boxes_.whenNoneOpen([this, alive] {
            if (!*alive) return;
            if (!program_.ended()) showBlocked();
            refusalShown_ = false;
        });
    });
    return true;
}

bool WindowGuard::refusesPageText(std::string_view text) {
    if (!settings_.autoBlock || !guard::hasKeyword(text)) return false;
    pageChecked(true);
    return true;
}

bool WindowGuard::refusesText(std::string_view text) {
    if (!settings_.autoBlock || !guard::hasKeyword(text)) return false;
    showBlocked();
    return true;
}

}  // namespace obre::browser
