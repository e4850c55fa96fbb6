#pragma once
// Rules of the page tools every browser window has: zoom steps and their
// status text, the find bar's count, and what the address box says about
// the connection a page came over.
#include <set>
#include <string>
#include <string_view>

namespace obre::browser {

// Zoom levels in percent, smallest first; 100 is the page's own size.
inline constexpr int kZoomSteps[] = {25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500};
inline constexpr int kZoomNormal = 100;

// The next level up (or down) from this one; the largest (smallest) level
// stays where it is. A level between two steps goes to the nearer step in
// that direction.
int zoomIn(int percent);
int zoomOut(int percent);
// What the status bar's zoom panel shows: "Zoom 125%", nothing at 100%.
std::string zoomText(int percent);

// The find bar's count: "2 of 5", "No matches" when the page holds none,
// nothing while nothing is searched for.
std::string findCountText(const std::string& searched, int activeMatch, int matches);

// What the address box says about the connection of the page on display.
enum class Connection { None, Secure, NotSecure };
// https: Secure; http: NotSecure; other pages (local files, about:, data:)
// carry no sign. The scheme's letter case does not matter.
Connection connectionOf(std::string_view address);
// The same for the page on display, which came from this host (none for a
// page of OBRE's own standing for the address): an https page is secure only
// when it came from a host whose identity was not in doubt.
Connection connectionOf(std::string_view address, const std::string& host,
                        const std::set<std::string>& unconfirmedHosts);
inline constexpr const char* kSecureText = "Secure connection";
inline constexpr const char* kNotSecureText = "Not secure";

}  // namespace obre::browser
