/*
 * Finds the first site in a category whose lower-cased label lies within the lower-cased search
 * text.
 */
#include "bookmarks/SiteSearch.h"

#include "settings/TextCase.h"

namespace obre::bookmarks {

bool labelMatches(std::string_view searchText, std::string_view label) {
    // An empty label matches any non-empty search text.
    return !searchText.empty() && settings::textLower(searchText).find(settings::textLower(label)) != std::string::npos;
}

std::optional<Site> firstMatch(CategoryReader& category, std::string_view searchText) {
    while (auto site = category.nextSite()) {
        if (labelMatches(searchText, site->label)) return site;
    }
    return std::nullopt;
}

}  // namespace obre::bookmarks
