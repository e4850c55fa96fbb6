#pragma once
// The content guard of one browser window: the parental settings, read once
// when the window starts (a change takes effect in windows opened later);
// the check of the addresses the window is asked to open; and the page
// check, which ends the whole program at a blocked word in the page.
#include <memory>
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
    ~WindowGuard() { *alive_ = false; }
    WindowGuard(const WindowGuard&) = delete;
    WindowGuard& operator=(const WindowGuard&) = delete;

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

    // The page check: asks for the page as it is now; the control judges
    // it away from the interface thread and tells the verdict
    // (pageChecked). Not once the program has ended.
    void checkPage();
    // A blocked word ends the program with "Site Not Allowed!": at once,
    // or as soon as the box of the window that is open has closed; the page
    // is hidden meanwhile.
    void pageChecked(bool found);
    // An address the engine is about to load, in the window's page or in a
    // frame, however it was asked for: refused (true) when the address as
    // the site reads it holds a blocked word or site. A refused page shows
    // "Site Not Allowed!" once the handler running now has returned (and
    // the window's open box has closed); a refused frame stays empty.
    bool refusesLoad(std::string_view address, bool page);
    // Text the page is about to show in a box of its own (an alert, a
    // question): a blocked word is a find of the page check (true), and
    // the box does not show.
    bool refusesPageText(std::string_view text);
    // Text on its way into the text view (a file, a page's source): under
    // the automatic block a blocked word is refused with "Site Not
    // Allowed!" (true), and the program goes on.
    bool refusesText(std::string_view text);

    void showBlocked();

private:
    platform::WebBrowser& web_;
    WindowBoxes& boxes_;
    platform::ProgramServices& program_;
    settings::ParentalSettings settings_;
    // The page check has found a blocked word: the program is ending.
    bool caught_ = false;
    // A refused load's message is on its way or open: one at a time.
    bool refusalShown_ = false;
    // Calls made for later find out whether the window is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace obre::browser
