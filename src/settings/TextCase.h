#pragma once
// The letter-case rules of the program, both here so that there is one of
// each:
// - asciiLower, for the program's own fixed words and markers (such as
//   "file:" or ".htm"): only the letters A to Z change; every other byte,
//   UTF-8 included, stays as it is.
// - textLower, for text a person types or stores (bookmark labels and the
//   search text): Unicode's simple lower-case mapping over UTF-8, the same in
//   every locale ("CAFÉ" gives "café", "ΣΟΦΊΑ" gives "σοφία"). Bytes that are
//   not well-formed UTF-8 stay as they are.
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

// The simple lower case of one code point (itself when it has none).
char32_t lowerCodePoint(char32_t c);

std::string textLower(std::string_view utf8);

}  // namespace obre::settings
