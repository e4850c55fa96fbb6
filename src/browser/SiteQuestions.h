#pragma once
// What a site asks of a browser window, each asked of the user in a box
// that names the site, no answer written anywhere: signing in, a page's wish
// to use the camera, the location and the like, going on to a site whose
// identity could not be confirmed (never under the guard), a page's own
// dialogs (which can be stopped from the second on) and new windows (only
// at the user's click or key, a few a second).
#include <optional>
#include <string>

#include "browser/PopUps.h"
#include "platform/WebBrowser.h"

namespace obre::platform {
class Form;
class Host;
class ProgramServices;
}  // namespace obre::platform

namespace obre::browser {

class StatusLine;
class WindowBoxes;
class WindowGuard;

class SiteQuestions {
public:
    SiteQuestions(platform::Form& window, platform::ProgramServices& program, WindowBoxes& boxes,
                  const WindowGuard& guard, StatusLine& status);

    std::optional<platform::SignIn> signIn(const platform::SignInRequest& request);
    bool permission(const std::string& site, platform::PagePermission what);
    bool goOnToUnconfirmed(const std::string& host, const std::string& reason, bool mayGoOn);
    platform::PageDialogAnswer pageDialog(const platform::PageDialog& dialog);
    platform::WebBrowser* newWindow(bool personAsked);

    // A new page is shown: its dialogs count afresh.
    void pageLeft();
    // A page has loaded: a sign-in asked for next is a new one.
    void pageShown() { lastSignIn_.reset(); }
    // The window is asked to close: false while a page's dialog is open, which
    // closes first; the window closes once the page has its answer.
    bool mayClose();

private:
    platform::Form& window_;
    platform::ProgramServices& program_;
    WindowBoxes& boxes_;
    const WindowGuard& guard_;
    StatusLine& status_;
    PopUps popUps_;
    // The sign-in answered last, while no page has loaded since: asked again
    // for the same site and realm, the answer was refused.
    struct Answered {
        platform::SignInRequest request;
        std::string user;
    };
    std::optional<Answered> lastSignIn_;
    int pageDialogs_ = 0;
    bool pageDialogsStopped_ = false;
    bool pageDialogOpen_ = false;
    bool closeAfterPageDialog_ = false;
};

}  // namespace obre::browser
