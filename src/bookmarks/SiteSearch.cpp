#include "bookmarks/SiteSearch.h"

namespace obre::bookmarks {

bool labelMatches(std::string_view searchText, std::string_view label) {
    return !searchText.empty() && searchText.find(label) != std::string_view::npos;
}

std::optional<Site> firstMatch(CategoryReader& category, std::string_view searchText) {
    while (auto site = category.nextSite()) {
        if (labelMatches(searchText, site->label)) return site;
    }
    return std::nullopt;
}

}  // namespace obre::bookmarks
