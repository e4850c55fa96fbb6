// What a site asks of the window (see SiteQuestions).
#include "browser/Form1.h"

namespace obre::browser {

// The site's sign-in request is answered by siteQuestions_ alone, and its result is returned to
// the control unchanged.
std::optional<platform::SignIn> Form1::web_SignInRequested(const platform::SignInRequest& request) {
    return siteQuestions_.signIn(request);
}

bool Form1::web_PermissionRequested(const std::string& site, platform::PagePermission what) {
    return siteQuestions_.permission(site, what);
}

// The guard alone decides on each load, and its refusal is the answer returned to the control.
bool Form1::web_BeforeNavigate2(const std::string& address, bool page) { return guard_.refusesLoad(address, page); }

platform::PageDialogAnswer Form1::web_PageDialog(const platform::PageDialog& dialog) {
    // The dialog's text and proposed answer are checked as one string, joined by a newline so no
    // keyword forms across the join; a refused dialog gets a default answer and never reaches
    // siteQuestions_.
    if (guard_.refusesPageText(dialog.text + "\n" + dialog.proposed)) return {};
    return siteQuestions_.pageDialog(dialog);
}

// The address goes unused; the decision rests on the host, the engine's reason and whether going
// on is allowed at all.
bool Form1::web_CertificateError(const std::string& /*address*/, const std::string& hostName,
                                 const std::string& reason, bool mayGoOn) {
    return siteQuestions_.goOnToUnconfirmed(hostName, reason, mayGoOn);
}

}  // namespace obre::browser
