#include "browser/WindowGuard.h"

#include "browser/ContentGuard.h"
#include "browser/WindowBoxes.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

WindowGuard::WindowGuard(platform::WebBrowser& web, WindowBoxes& boxes, platform::ProgramServices& program)
    : web_(web), boxes_(boxes), program_(program) {}

void WindowGuard::readSettings() { settings_ = settings::readParentalSettings(program_.folders().system); }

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
    if (!settings_.autoBlock || boxes_.anyOpen() || program_.ended()) return;
    // The page as it is now, scripts' changes included: the check runs when
    // the markup arrives.
    web_.RequestSource();
}

void WindowGuard::sourceArrived() {
    // Once the program has ended its windows are gone: no second message.
    if (!settings_.autoBlock || boxes_.anyOpen() || program_.ended()) return;
    if (!pageHasKeyword()) return;
    showBlocked();
    program_.endAtOnce();
}

bool WindowGuard::pageHasKeyword() const {
    // The check works on its own copy of the source: text typed into the
    // text view is never overwritten by it. What the page shows through its
    // frames, from any site, is checked as the page itself is.
    if (const auto source = web_.DocumentSource(); source && guard::hasKeyword(*source)) return true;
    for (const std::string_view frame : web_.FrameSources()) {
        if (guard::hasKeyword(frame)) return true;
    }
    return false;
}

}  // namespace obre::browser
