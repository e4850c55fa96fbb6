#pragma once
// The content guard of one browser window: the parental settings, read once
// when the window starts (a change takes effect in windows opened later);
// the check of the addresses the window is asked to open; and the page
// check, which ends the whole program at a blocked word in the page.
#include <string>
#include <string_view>

#include "settings/ParentalSettings.h"

namespace obre::platform {
class ProgramServices;
class WebBrowser;
}  // namespace obre::platform

namespace obre::browser {

class WindowBoxes;

class WindowGuard {
public:
    WindowGuard(platform::WebBrowser& web, WindowBoxes& boxes, platform::ProgramServices& program);

    // Reads the parental settings from the system folder.
    void readSettings();
    // Automatic blocking or blocked sites.
    bool on() const { return settings_.on(); }
    // The settings it judges by.
    const settings::ParentalSettings& settings() const { return settings_; }

    // Text typed into the address box, on its way (the Go command): a
    // blocked word or site is refused with "Site Not Allowed!" (true), and
    // under the automatic block the page on display is checked as well.
    bool refusesTyped(std::string_view text);
    // Any other address the window is asked to go to (the toolbar, a file
    // to download): refused with "Site Not Allowed!" (true).
    bool refusesAddress(std::string_view address);

    // The page check: asks for the page as it is now; the check runs when
    // it arrives (sourceArrived). No check while one of the window's boxes
    // is open, nor once the program has ended.
    void checkPage();
    void sourceArrived();

    void showBlocked();

private:
    bool pageHasKeyword() const;

    platform::WebBrowser& web_;
    WindowBoxes& boxes_;
    platform::ProgramServices& program_;
    settings::ParentalSettings settings_;
};

}  // namespace obre::browser
