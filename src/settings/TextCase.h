#pragma once
// The one letter-case rule of the program: where a text is lower-cased, only
// the letters A to Z change; every other byte, UTF-8 included, stays as it is.
#include <string>
#include <string_view>

namespace obre::settings {

inline std::string asciiLower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

}  // namespace obre::settings
