#pragma once
// The pages of OBRE's own that the browser control shows in place of a page
// it could not show. Pure functions over text.
#include <string>

#include "platform/WebBrowser.h"

namespace obre::browser {

inline constexpr const char* kCannotOpenTitle = "Cannot open address";
inline constexpr const char* kStoppedTitle = "This page stopped working";

// The page for that trouble at the address (as typed, for an address that
// could not be opened); reason is the engine's, for an unconfirmed site.
platform::MessagePage messagePage(platform::PageTrouble what, const std::string& address, const std::string& reason);

// Text made safe to stand in HTML, inside elements and quoted attributes.
std::string htmlEscaped(const std::string& text);

}  // namespace obre::browser
