// What a site asks of the user: signing in, a page's wish to use the camera,
// the location and the like, and going on to a site whose identity could not
// be confirmed. No answer is written to a file; the guard decides first.
#include <utility>

#include "browser/Form1.h"
#include "browser/SiteQuestions.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

bool Form1::guardOn() const { return autoBlock || manualBlock; }

std::optional<platform::SignIn> Form1::web_SignInRequested(const platform::SignInRequest& request) {
    ++boxesOpen_;
    auto answer = host().SignInBox(questions::signInPrompt(request), questions::kSignInTitle);
    --boxesOpen_;
    return answer;
}

bool Form1::web_PermissionRequested(const std::string& site, platform::PagePermission what) {
    ++boxesOpen_;
    const bool yes = host().AskYesNo(questions::permissionQuestion(site, what), questions::kPermissionTitle);
    --boxesOpen_;
    return yes;
}

platform::PageDialogAnswer Form1::web_PageDialog(const platform::PageDialog& dialog) {
    // A page that keeps showing dialogs could hold its window: from its
    // second one on, the user may stop them until the page is left.
    if (pageDialogsStopped_ || pageDialogOpen_ || program_.ended()) return {};
    ++pageDialogs_;
    ++boxesOpen_;
    pageDialogOpen_ = true;
    const auto result =
        host().PageDialogBox(*this, questions::pageDialogTitle(dialog.site), dialog, pageDialogs_ >= 2);
    pageDialogOpen_ = false;
    --boxesOpen_;
    if (result.stop) pageDialogsStopped_ = true;
    // The window was closed while the dialog was open: it goes now that the
    // page has its answer.
    if (std::exchange(closeAfterPageDialog_, false)) program_.closeLater(*this);
    return result.answer;
}

bool Form1::web_CertificateError(const std::string& /*address*/, const std::string& hostName,
                                 const std::string& reason, bool mayGoOn) {
    // Under the guard no site of unknown identity is ever opened.
    if (!mayGoOn || guardOn()) return false;
    ++boxesOpen_;
    const bool yes = host().AskYesNo(questions::untrustedQuestion(hostName, reason), questions::kUntrustedTitle);
    --boxesOpen_;
    if (yes) program_.unconfirmedHosts().insert(hostName);
    return yes;
}

}  // namespace obre::browser
