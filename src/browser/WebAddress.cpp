/*
 * Decides whether text is a web address by a case-sensitive search for any of six fixed
 * substrings, found anywhere in the text.
 */
#include "browser/WebAddress.h"

#include <array>

namespace obre::browser {

bool isWebAddress(std::string_view text) {
    static constexpr std::array<std::string_view, 6> kMarkers{".com", ".net", ".org", ".sg", "www.", "http://"};
    for (const auto marker : kMarkers) {
        if (text.find(marker) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace obre::browser
