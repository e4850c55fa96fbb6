#include "browser/ContentGuard.h"

#include "browser/KeywordScan.h"

#include <cctype>

#include "settings/PercentDecoding.h"

namespace obre::browser::guard {

bool hasKeyword(std::string_view text) { return scan::best(text); }

namespace {

// The length of the scheme an address starts with ("http://"), or 0.
std::size_t schemeLength(std::string_view address) {
    const auto colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0) return 0;
    for (const char c : address.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return 0;
    }
    return colon + 3;
}

// Where the host part (and port) of the address ends.
std::size_t hostEnd(std::string_view address, std::size_t from) {
    const auto end = address.find_first_of("/?#", from);
    return end == std::string_view::npos ? address.size() : end;
}

// The address with its scheme and host part in small letters: the engine
// makes no difference of letter case there.
std::string withSmallHost(std::string_view address) {
    std::string text(address);
    const auto end = hostEnd(text, schemeLength(text));
    for (std::size_t i = 0; i < end; ++i) text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

}  // namespace

bool hitsBlockedSite(std::string_view address, const Sites& sites) {
    if (address.empty()) return false;
    const std::string full = withSmallHost(address);
    const std::string_view bare = std::string_view(full).substr(schemeLength(full));
    for (const auto& listed : sites) {
        const std::string site = withSmallHost(listed);
        const std::string_view siteBare = std::string_view(site).substr(schemeLength(site));
        // A box left empty or at its scheme names no site.
        if (siteBare.empty()) continue;
        for (const std::string_view text : {std::string_view(full), bare}) {
            for (const std::string_view form : {std::string_view(site), siteBare}) {
                const auto found = text.find(form);
                if (found != std::string_view::npos && found <= 1) return true;
            }
        }
    }
    return false;
}

std::string addressToJudge(std::string_view address) {
    const std::string text = withSmallHost(address);
    const auto end = hostEnd(text, schemeLength(text));
    return text.substr(0, end) + settings::percentDecoded(std::string_view(text).substr(end));
}

bool addressBlocked(std::string_view address, bool autoBlock, bool manualBlock, const Sites& sites) {
    if (autoBlock && hasKeyword(address)) return true;
    if (manualBlock && hitsBlockedSite(address, sites)) return true;
    return false;
}

}  // namespace obre::browser::guard
