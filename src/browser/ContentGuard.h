#pragma once
// The content guard's tests: pure functions over text.
#include <array>
#include <string>
#include <string_view>

#include "browser/GuardWords.h"
#include "settings/ParentalSettings.h"

namespace obre::browser::guard {

inline constexpr const char* kBlockedMessage = "Site Not Allowed!";
inline constexpr const char* kBlockedTitle = "Guardian";

using Sites = settings::BlockedSites;

// The text holds one of the keywords (exact letter case, also inside a longer
// word). One pass over the text, close to the cost of reading it once:
// it runs at every status change of every page.
bool hasKeyword(std::string_view text);

// A site hits when it first occurs at position 1 or 2 of the address (one
// character in front allowed), the site and the address each taken with and
// without its scheme, their scheme and host part in any letter case. A site
// left empty or at its scheme ("http://") names none; nothing occurs in an
// empty address.
bool hitsBlockedSite(std::string_view address, const Sites& sites);

// An address the engine is about to load, as the guard judges it: scheme
// and host in small letters, the rest with its percent escapes decoded (as
// the site reads it).
std::string addressToJudge(std::string_view address);

// The address check of typed addresses.
bool addressBlocked(std::string_view address, bool autoBlock, bool manualBlock, const Sites& sites);

}  // namespace obre::browser::guard
