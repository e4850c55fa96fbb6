#include "browser/SiteQuestions.h"

#include <utility>

#include "browser/SiteQuestionTexts.h"
#include "browser/StatusLine.h"
#include "browser/WindowBoxes.h"
#include "browser/WindowGuard.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

SiteQuestions::SiteQuestions(platform::Form& window, platform::ProgramServices& program, WindowBoxes& boxes,
                             const WindowGuard& guard, StatusLine& status)
    : window_(window), program_(program), boxes_(boxes), guard_(guard), status_(status) {}

std::optional<platform::SignIn> SiteQuestions::signIn(const platform::SignInRequest& request) {
    const bool again = lastSignIn_ && lastSignIn_->request.host == request.host &&
                       lastSignIn_->request.realm == request.realm && lastSignIn_->request.proxy == request.proxy;
    const std::string prompt = (again ? std::string(questions::kSignInRefused) + "\n\n" : std::string()) +
                               questions::signInPrompt(request);
    auto answer = boxes_.signIn(prompt, questions::kSignInTitle, again ? lastSignIn_->user : std::string());
    if (answer) {
        lastSignIn_ = Answered{request, answer->user};
    } else {
        lastSignIn_.reset();
    }
    return answer;
}

bool SiteQuestions::permission(const std::string& site, platform::PagePermission what) {
    return boxes_.askForSite(questions::permissionQuestion(site, what), questions::kPermissionTitle);
}

bool SiteQuestions::goOnToUnconfirmed(const std::string& host, const std::string& reason, bool mayGoOn) {
    // Under the guard no site of unknown identity is ever opened.
    if (!mayGoOn || guard_.on()) return false;
    const bool yes = boxes_.askForSite(questions::untrustedQuestion(host, reason), questions::kUntrustedTitle);
    if (yes) program_.unconfirmedHosts().insert(host);
    return yes;
}

platform::PageDialogAnswer SiteQuestions::pageDialog(const platform::PageDialog& dialog) {
    // A page that keeps showing dialogs could hold its window: from its
    // second one on, the user may stop them until the page is left.
    if (pageDialogsStopped_ || pageDialogOpen_ || program_.ended()) return {};
    ++pageDialogs_;
    pageDialogOpen_ = true;
    const auto result = boxes_.pageDialog(questions::pageDialogTitle(dialog.site), dialog, pageDialogs_ >= 2);
    pageDialogOpen_ = false;
    if (result.stop) pageDialogsStopped_ = true;
    // The window was closed while the dialog was open: it goes now that the
    // page has its answer.
    if (std::exchange(closeAfterPageDialog_, false)) program_.closeLater(window_);
    return result.answer;
}

platform::WebBrowser* SiteQuestions::newWindow(bool personAsked) {
    if (!popUps_.mayOpen(personAsked, program_.host().now())) {
        status_.note(kPopUpBlocked);
        return nullptr;
    }
    return &program_.openBrowser();
}

void SiteQuestions::pageLeft() {
    pageDialogs_ = 0;
    pageDialogsStopped_ = false;
}

bool SiteQuestions::mayClose() {
    if (!pageDialogOpen_) return true;
    closeAfterPageDialog_ = true;
    boxes_.closePageDialogs();
    return false;
}

}  // namespace obre::browser
