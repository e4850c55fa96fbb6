#include "settings/TextCase.h"

#include <algorithm>
#include <cstdint>

namespace obre::settings {

namespace {

struct LowerRun {
    char32_t first;
    char32_t last;
    std::uint8_t step;
    std::int32_t offset;
};

constexpr LowerRun kLowerRuns[] = {
#include "settings/LowerCaseTable.inc"
};

// The code point that starts at text[pos] and its length in bytes, or
// nothing for a byte that does not start a well-formed sequence (overlong
// forms, surrogates and values past U+10FFFF included).
struct Decoded {
    char32_t cp = 0;
    std::size_t length = 0;
};

Decoded decode(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return {b0, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (pos + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, length};
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t lowerCodePoint(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c < 0xC0) return c;
    // The runs are sorted and do not overlap: the first whose last point is
    // not below c is the only one that can hold it.
    const auto* run = std::lower_bound(std::begin(kLowerRuns), std::end(kLowerRuns), c,
                                       [](const LowerRun& r, char32_t v) { return r.last < v; });
    if (run == std::end(kLowerRuns) || c < run->first || (c - run->first) % run->step != 0) return c;
    return static_cast<char32_t>(static_cast<std::int64_t>(c) + run->offset);
}

std::string textLower(std::string_view utf8) {
    std::string lowered;
    lowered.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto [cp, length] = decode(utf8, pos);
        if (length == 0) {
            lowered += utf8[pos++];  // not UTF-8: kept as it is
            continue;
        }
        if (cp < 0x80) {
            lowered += static_cast<char>(lowerCodePoint(cp));
        } else {
            encode(lowerCodePoint(cp), lowered);
        }
        pos += length;
    }
    return lowered;
}

}  // namespace obre::settings
