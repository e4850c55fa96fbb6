#include "settings/TextCase.h"

#include <algorithm>
#include <cstdint>

#include "settings/Utf8.h"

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
        const auto cp = nextCodePoint(utf8, pos);
        if (!cp) {
            lowered += utf8[pos++];  // not UTF-8: kept as it is
        } else {
            appendUtf8(lowerCodePoint(*cp), lowered);
        }
    }
    return lowered;
}

}  // namespace obre::settings
