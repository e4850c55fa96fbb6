#include "browser/ContentGuard.h"

#include <cstring>

namespace obre::browser::guard {

bool hasKeyword(std::string_view text) {
    // Every keyword starts with one of these letters; only there is a
    // comparison needed.
    const char* p = text.data();
    const char* const end = p + text.size();
    for (; p < end; ++p) {
        switch (*p) {
            case 's':
            case 'r':
            case 'f':
            case 'b':
            case 'p':
            case 'n':
                break;
            default:
                continue;
        }
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        for (const auto keyword : kKeywords) {
            if (keyword.front() == *p && rest.substr(0, keyword.size()) == keyword) return true;
        }
    }
    return false;
}

bool hitsBlockedSite(std::string_view address, const Sites& sites) {
    if (address.empty()) return false;
    for (const auto& site : sites) {
        const auto found = address.find(site);
        if (found != std::string_view::npos && found <= 1) return true;
    }
    return false;
}

bool addressBlocked(std::string_view address, bool autoBlock, bool manualBlock, const Sites& sites) {
    if (autoBlock && hasKeyword(address)) return true;
    if (manualBlock && hitsBlockedSite(address, sites)) return true;
    return false;
}

}  // namespace obre::browser::guard
