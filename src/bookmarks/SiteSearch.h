#pragma once
// The rule by which the search window finds a site: the site's label must lie
// within the search text (not the other way round), both in the same letter
// case (Unicode lower case), and the first such site of the category wins.
#include <optional>
#include <string>
#include <string_view>

#include "bookmarks/CategoryFile.h"

namespace obre::bookmarks {

// Whether a label lies within the search text. An empty search text holds no
// label, not even an empty one.
bool labelMatches(std::string_view searchText, std::string_view label);

// The first of the category's remaining sites whose label matches; the sites
// after it are not read.
std::optional<Site> firstMatch(CategoryReader& category, std::string_view searchText);

}  // namespace obre::bookmarks
