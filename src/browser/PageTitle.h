#pragma once
// What a browser window's title says about its page.
#include <string>
#include <string_view>

namespace obre::platform {
class WebBrowser;
}

namespace obre::browser {

inline constexpr const char* kTitleSuffix = " - OBRE";

// The page's own title, or nothing when it has none: a title that only
// repeats the page's address, as the engine gives a page without a title
// (the address whole, without its scheme, without a lone trailing slash, its
// escapes decoded, or a local file's name), counts as none.
std::string pageTitle(std::string_view title, std::string_view address);
// The same for the page a browser control shows.
std::string pageTitle(const platform::WebBrowser& web);

}  // namespace obre::browser
