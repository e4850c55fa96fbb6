#pragma once
// What text typed into the address box, or an address kept in a file, asks a
// window to open. The one rule; the browser control only loads what it is
// given.
#include <optional>
#include <string>
#include <string_view>

namespace obre::platform {
class WebBrowser;
}

namespace obre::browser {

// Typed words without a dot go to the search service; text that starts with
// "http://", "https://" or "file://", or names localhost (with or without a
// port and path), is an address whatever it holds.
bool isSearch(std::string_view text);

// The address to load for the text: a local path (one that starts with "/",
// or an existing file named relative to the working folder) as a file
// address that keeps every character of the name ("%", "#" and "?" are part
// of it); text that starts with a scheme ("https:", "file:", "about:") as it
// stands; anything else (a host, "host:port/path") as an http address.
// Nothing for text no browser can open: empty, white space, a script address.
std::optional<std::string> addressToLoad(std::string_view text);

// Loads the address for the text in the control, or shows the control's page
// that says the text cannot be opened.
void open(platform::WebBrowser& web, std::string_view text);

}  // namespace obre::browser
