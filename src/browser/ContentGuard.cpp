#include "browser/ContentGuard.h"

#include "browser/KeywordScan.h"

namespace obre::browser::guard {

bool hasKeyword(std::string_view text) { return scan::best(text); }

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
