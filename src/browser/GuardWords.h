#pragma once
// The words the content guard looks for, in exact letter case. The scanner
// and the guard's rules both read them from here.
#include <array>
#include <string_view>

namespace obre::browser::guard {

inline constexpr std::array<std::string_view, 8> kKeywords{"sex",  "rape", "fuck",  "blood",
                                                           "porn", "nude", "naked", "strip"};

}  // namespace obre::browser::guard
