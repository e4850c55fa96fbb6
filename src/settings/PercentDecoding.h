#pragma once
// Addresses carry escapes ("%20" for a space): the one decoder of them.
#include <string>
#include <string_view>

namespace obre::settings {

// The text with every "%" followed by two hex digits as the byte it stands
// for; any other "%" stays as it is.
std::string percentDecoded(std::string_view text);

}  // namespace obre::settings
