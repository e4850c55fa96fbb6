#pragma once
#include <string>
#include <string_view>

namespace obre::browser {

// Search words as a form query value: space as "+", every byte outside
// letters, digits and "-_.~" as %XX.
std::string formEncode(std::string_view words);

}  // namespace obre::browser
