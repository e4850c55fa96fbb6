#pragma once
// The HTML browser control `web`. The platform implements it; its events
// arrive as calls of the owning form's handlers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Control.h"
#include "platform/Downloads.h"

namespace obre::platform {

class WebBrowser;

// A site (or the proxy on the way to it) asks the user to sign in.
struct SignInRequest {
    std::string host;
    std::string realm;
    bool proxy = false;
};
// What the user typed to sign in. The password is used for that one answer
// and kept nowhere.
struct SignIn {
    std::string user;
    std::string password;
};
// What a page may ask to use.
enum class PagePermission { Camera, Microphone, CameraAndMicrophone, Location, Notifications, Screen, MouseLock };
// Why the control shows a page of OBRE's own in place of the page: the
// address could not be opened, the page's process ended, or the site's
// identity was not confirmed and the user did not go on.
enum class PageTrouble { CannotOpen, Stopped, Unconfirmed };
// A page's own dialog (alert, confirm, prompt): the site it comes from, its
// text, and for a prompt the text it proposes.
enum class PageDialogKind { Alert, Confirm, Prompt };
struct PageDialog {
    PageDialogKind kind = PageDialogKind::Alert;
    std::string site;
    std::string text;
    std::string proposed;
};
// The answer: OK (with the text typed into a prompt) or not.
struct PageDialogAnswer {
    bool ok = false;
    std::string text;
};
// A page of OBRE's own: its title and its whole HTML document.
struct MessagePage {
    std::string title;
    std::string html;
};

class WebBrowserEvents {
public:
    virtual ~WebBrowserEvents() = default;
    virtual void web_StatusTextChange(const std::string& text) = 0;
    // The pointer is over a link to that address, or has left it (empty).
    virtual void web_LinkHovered(const std::string& /*address*/) {}
    // The page changed its title, or the address it shows (a new page, or a
    // script's history.pushState).
    virtual void web_TitleChange() {}
    virtual void web_LocationChange() {}
    // A script of the page closes its window (the engine lets only a page a
    // script opened do so).
    virtual void web_WindowClosing() {}
    virtual void web_ProgressChange(long progress, long progressMax) = 0;
    virtual void web_DownloadBegin() = 0;
    virtual void web_DownloadComplete() = 0;
    // A page asks for a new window, as the person asked it to with a click
    // or a key, or of itself: return the browser control that is to receive
    // the page (nullptr refuses it).
    virtual WebBrowser* web_NewWindow2(bool personAsked) = 0;
    // The engine is about to load the address in the window's page (page)
    // or in one of its frames, however it was asked for (typed, a link, a
    // redirect, a form, back or forward, a new window): true refuses it.
    virtual bool web_BeforeNavigate2(const std::string& /*address*/, bool /*page*/) { return false; }
    // A fresh snapshot of the page has arrived (see RequestSource and
    // DocumentSource) and the page test has judged it: found says whether
    // the test held for any text the page shows, its frames' included.
    virtual void web_PageChecked(bool /*found*/) {}
    // The page sends a file to save from that address: true refuses it
    // (and the window has said why); the program's download list does the rest.
    virtual bool web_DownloadRefused(const std::string& /*address*/) { return false; }
    // A download the page sent has ended, saved to that file.
    virtual void web_DownloadEnded(const std::string& /*file*/, DownloadEnd /*end*/) {}
    // What the control was to show is a file to save. True when the window
    // has gone because of it (it was opened for that page and has nothing
    // else to show); the control is gone with it then.
    virtual bool web_PageIsDownload() { return false; }
    // A print that ExecWB_Print started has ended; false when it failed.
    virtual void web_PrintComplete(bool /*ok*/) {}
    // The answer to FindText: the match now highlighted (from 1) and how
    // many the page holds (0: none).
    virtual void web_FindResult(int /*activeMatch*/, int /*matches*/) {}
    // The page asks to show one of its elements over the whole screen (on)
    // or to leave that again. True accepts the request.
    virtual bool web_FullScreenRequested(bool /*on*/) { return false; }
    // The mouse wheel turned with Ctrl held over the page: steps up (> 0)
    // or down (< 0).
    virtual void web_ZoomWheel(int /*steps*/) {}
    // The site asks the user to sign in; nothing cancels, and the site's own
    // answer to that (its error page) is shown.
    virtual std::optional<SignIn> web_SignInRequested(const SignInRequest& /*request*/) { return std::nullopt; }
    // The page shows one of its own dialogs and waits for the answer.
    virtual PageDialogAnswer web_PageDialog(const PageDialog& /*dialog*/) { return {}; }
    // The page of the site asks to use something; true grants it for as
    // long as the control exists.
    virtual bool web_PermissionRequested(const std::string& /*site*/, PagePermission /*what*/) { return false; }
    // The identity of the site at the address could not be confirmed, for
    // the reason given: true goes on to it anyway; false leaves the page
    // that explains it on display. Some errors (mayGoOn false) allow no
    // going on at all: true is then ignored.
    virtual bool web_CertificateError(const std::string& /*address*/, const std::string& /*host*/,
                                      const std::string& /*reason*/, bool /*mayGoOn*/) {
        return false;
    }
    // The page the control shows in place of the one at the address, for
    // that trouble; reason is the engine's words for it, where it has some.
    virtual MessagePage web_MessagePage(PageTrouble what, const std::string& address, const std::string& reason) = 0;
};

inline constexpr int kReadyStateLoading = 1;
inline constexpr int kReadyStateComplete = 4;

class WebBrowser : public Control {
public:
    using Control::Control;

    void setEvents(WebBrowserEvents* events) { events_ = events; }
    // Whom the control tells of its events: its window, or nobody once the
    // window has gone.
    WebBrowserEvents* owner() const { return events_; }

    // Starts loading the address, a whole one (the core resolves typed text,
    // see browser::addressToLoad); one the engine cannot read shows as
    // ShowCannotOpen does.
    virtual void Navigate(const std::string& address) = 0;
    // Shows the page that says this text cannot be opened, in place of a page.
    virtual void ShowCannotOpen(const std::string& text) = 0;
    // Each returns false when the control cannot do it (nothing to go back to).
    virtual bool GoBack() = 0;
    virtual bool GoForward() = 0;
    // Stops the page's load.
    virtual void Stop() = 0;
    // Level 3: a complete reload that bypasses the cache.
    virtual void Refresh2(int level) = 0;

    virtual int ReadyState() const = 0;
    virtual bool Busy() const = 0;
    // The page's title as the engine gives it (see browser::pageTitle).
    virtual std::string LocationName() const = 0;
    virtual std::string LocationURL() const = 0;
    // The markup of the page on display (the root element's inner HTML), as
    // of the latest snapshot; nothing while no document is there.
    virtual std::optional<std::string> DocumentSource() const = 0;
    // Asks the page for its markup as it is now, scripts' changes included.
    // The answer comes later, never inside this call: DocumentSource holds it
    // when web_PageChecked is raised. While one request is on its way no
    // second one starts: the next request sees the state as it is then.
    virtual void RequestSource() = 0;
    // The test the page check puts to every text the page shows (its
    // markup, its frames', and what a person reads of them); none by default.
    // It runs away from the interface thread: it keeps no state.
    using PageTest = std::function<bool(std::string_view)>;
    virtual void setPageTest(PageTest test) = 0;
    virtual void setRegisterAsBrowser(bool on) = 0;
    // Prints the page on display through the print dialog, where the user
    // chooses the printer or a PDF file. False when the user cancelled the
    // dialog (or a print is still running); otherwise web_PrintComplete
    // follows.
    virtual bool ExecWB_Print() { return false; }

    // Highlights the next match of the text in the page (the previous one
    // when backward), starting over at the end; the answer comes later as
    // web_FindResult. Empty text ends the search and its highlight. Reads
    // the page only.
    virtual void FindText(const std::string& /*text*/, bool /*backward*/) {}
    // Draws the page at this scale (1.0: its own size), for every page the
    // control shows from now on.
    virtual void setZoomFactor(double /*factor*/) {}
    // The host the page on display came from; empty for a page of OBRE's own
    // standing for an address that could not be opened.
    virtual std::string LocationHost() const = 0;
    // Ends an element's full-screen view that the page asked for.
    virtual void ExitFullScreen() {}
    // The engine shows its own page for a load that failed (no connection,
    // no such host) in place of one from the site.
    virtual bool ShowsErrorPage() const { return false; }

protected:
    WebBrowserEvents* events() const { return events_; }

private:
    WebBrowserEvents* events_ = nullptr;
};

}  // namespace obre::platform
