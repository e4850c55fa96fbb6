/*
 * Pure rules behind the page tools: stepping through the fixed zoom table, the texts of zoom and
 * find counts, and the connection sign taken from an address's scheme and the host it came from.
 */
#include "browser/PageToolRules.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace obre::browser {

int zoomIn(int percent) {
    // upper_bound finds the first step strictly above, so 100 gives 110, 112 gives 125, and 500 or
    // more stays at 500.
    const auto* next = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), percent);
    return next == std::end(kZoomSteps) ? kZoomSteps[std::size(kZoomSteps) - 1] : *next;
}

int zoomOut(int percent) {
    // lower_bound finds the first step at or above, and the one before it is the next step down:
    // 100 gives 90, 112 gives 110, and 25 or less gives 25.
    const auto* atOrAbove = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), percent);
    return atOrAbove == std::begin(kZoomSteps) ? kZoomSteps[0] : *std::prev(atOrAbove);
}

std::string zoomText(int percent) {
    if (percent == kZoomNormal) return {};
    return "Zoom " + std::to_string(percent) + "%";
}

std::string findCountText(const std::string& searched, int activeMatch, int matches) {
    if (searched.empty()) return {};
    if (matches <= 0) return "No matches";
    // An active match of 0 with 5 matches shows 1 of 5.
    return std::to_string(std::clamp(activeMatch, 1, matches)) + " of " + std::to_string(matches);
}

Connection connectionOf(std::string_view address) {
    auto startsWith = [address](std::string_view scheme) {
        return address.size() >= scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), address.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (startsWith("https://")) return Connection::Secure;
    if (startsWith("http://")) return Connection::NotSecure;
    return Connection::None;
}

Connection connectionOf(std::string_view address, const std::string& host,
                        const std::set<std::string>& unconfirmedHosts) {
    const Connection byScheme = connectionOf(address);
    // An https page with no known host, or from a host whose identity was questioned, drops to not
    // secure.
    if (byScheme == Connection::Secure && (host.empty() || unconfirmedHosts.contains(host))) {
        return Connection::NotSecure;
    }
    return byScheme;
}

}  // namespace obre::browser
