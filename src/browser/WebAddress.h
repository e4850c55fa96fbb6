#pragma once
#include <string_view>

namespace obre::browser {

// An address box text counts as a web address when it contains ".com",
// ".net", ".org", ".sg", "www." or "http://" (exact letter case).
bool isWebAddress(std::string_view text);

}  // namespace obre::browser
