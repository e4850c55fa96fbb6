#pragma once
// UTF-8, read and written code point by code point: the one implementation
// that letter case, text files and the RTF reader share.
#include <optional>
#include <string>
#include <string_view>

namespace obre::settings {

// The code point of the UTF-8 sequence at pos, advancing pos past it;
// nothing (pos unchanged) for a malformed, overlong or surrogate sequence or
// one beyond U+10FFFF.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point; one that Unicode cannot hold gives
// U+FFFD.
void appendUtf8(char32_t codePoint, std::string& out);

}  // namespace obre::settings
