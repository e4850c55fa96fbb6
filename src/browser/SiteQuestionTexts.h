#pragma once
// The questions a site makes the browser window ask: signing in, a page's
// wish to use the camera, the location and the like, going on to a site
// whose identity could not be confirmed, and the page's own dialogs. Pure
// functions over text.
#include <string>

#include "platform/WebBrowser.h"

namespace obre::browser::questions {

inline constexpr const char* kSignInTitle = "Sign in";
// Said above the sign-in box when the site refused the name and password.
inline constexpr const char* kSignInRefused = "The user name or password was not accepted. Try again.";
inline constexpr const char* kPermissionTitle = "Permission";
inline constexpr const char* kUntrustedTitle = "Site identity not confirmed";

// The prompt of the sign-in box: who asks (site or proxy) and for what realm.
std::string signInPrompt(const platform::SignInRequest& request);
// What the page asks to use, in plain words ("your camera").
std::string permissionName(platform::PagePermission what);
// The question whether the site may use it.
std::string permissionQuestion(const std::string& site, platform::PagePermission what);
// The warning and question before going on to an unconfirmed site.
std::string untrustedQuestion(const std::string& host, const std::string& reason);
// The title of a page's own dialog: who speaks ("The page at example.org
// says"); a page of no site (a file, a page of OBRE's own) is "The page".
std::string pageDialogTitle(const std::string& site);

}  // namespace obre::browser::questions
