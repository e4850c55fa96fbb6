/*
 * Tests the case conversions used for settings text. textLower lowers every letter of a UTF-8
 * string by one-to-one Unicode mappings, lowerCodePoint does the same for a single code point, and
 * asciiLower changes only A to Z. Byte runs that are not valid UTF-8 pass through unchanged, while
 * valid letters around them are still lowered.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "settings/TextCase.h"

namespace obre::settings {
namespace {

// name becomes the test's suffix through the generator lambda at the end of the instantiation.
struct LowerCase {
    const char* name;
    std::string text;
    std::string lowered;
};

class TextLower : public ::testing::TestWithParam<LowerCase> {};

TEST_P(TextLower, LowersEveryLetterByUnicodeSimpleCaseMapping) {
    EXPECT_EQ(textLower(GetParam().text), GetParam().lowered);
}

// The cases include letters whose lower case takes a different number of UTF-8 bytes, and
// characters with no single-letter lower case, which stay as they are. They also include malformed
// runs (lone continuation, cut, overlong, surrogate, past the Unicode range, a Latin-1 byte),
// which are copied byte for byte.
INSTANTIATE_TEST_SUITE_P(
    TextCase, TextLower,
    ::testing::Values(
        LowerCase{"ascii", "Sport NEWS 42!", "sport news 42!"},
        LowerCase{"latin_accents", "CAFÉ ÀÇÈÎÕÜÝ", "café àçèîõüý"},
        LowerCase{"latin_extended_pairs", "ĀĂŁŇŒŠŽǄ", "āăłňœšžǆ"},
        LowerCase{"titlecase_digraph", "ǅ", "ǆ"},
        LowerCase{"y_with_diaeresis_far_away", "Ÿ", "ÿ"},
        LowerCase{"greek", "ΣΟΦΊΑ Ω", "σοφία ω"},
        LowerCase{"cyrillic", "МОСКВА Ёж", "москва ёж"},
        LowerCase{"armenian_georgian", "ԱԲ ႠႡ", "աբ ⴀⴁ"},
        LowerCase{"capital_i_with_dot_is_one_letter", "İ", "i"},
        LowerCase{"kelvin_sign", "\u212A", "k"},
        LowerCase{"grows_from_two_to_three_bytes", "Ⱥ", "ⱥ"},
        LowerCase{"four_byte_letters", "𐐀𞤀", "𐐨𞤢"},
        LowerCase{"fullwidth", "ＡＢＣ", "ａｂｃ"},
        LowerCase{"no_lower_case_kept", "ß ﬁ 中文 ❤", "ß ﬁ 中文 ❤"},
        LowerCase{"lower_case_kept", "café σοφία", "café σοφία"},
        LowerCase{"lone_continuation_byte", std::string("A\x80" "B"), std::string("a\x80" "b")},
        LowerCase{"cut_sequence_at_the_end", std::string("A\xC3"), std::string("a\xC3")},
        LowerCase{"cut_sequence_inside", std::string("\xC3" "A"), std::string("\xC3" "a")},
        LowerCase{"overlong_A", std::string("\xC1\x81"), std::string("\xC1\x81")},
        LowerCase{"surrogate", std::string("\xED\xA0\x80" "É"), std::string("\xED\xA0\x80" "é")},
        LowerCase{"beyond_unicode", std::string("\xF4\x90\x80\x80"), std::string("\xF4\x90\x80\x80")},
        LowerCase{"latin1_byte", std::string("CAF\xC9"), std::string("caf\xC9")},
        LowerCase{"empty", "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// A code point with no simple lower case maps to itself; that covers lower-case letters, the
// dotless i and the highest code point.
TEST(TextCase, LowerCodePointMapsOneToOneAndKeepsTheRest) {
    const std::array<std::pair<char32_t, char32_t>, 10> cases{{{U'A', U'a'},
                                                               {U'z', U'z'},
                                                               {U'É', U'é'},
                                                               {U'\u0130', U'i'},
                                                               {U'\u1E9E', U'ß'},
                                                               {U'\u03A3', U'\u03C3'},
                                                               {U'\u2160', U'\u2170'},
                                                               {U'\U00010400', U'\U00010428'},
                                                               {U'\u0131', U'\u0131'},
                                                               {U'\U0010FFFF', U'\U0010FFFF'}}};
    for (const auto& [upper, lower] : cases) EXPECT_EQ(lowerCodePoint(upper), lower) << std::hex << static_cast<unsigned>(upper);
}

// The É stays upper case under asciiLower, while the ASCII letters around it are lowered.
TEST(TextCase, AsciiLowerStillChangesOnlyAToZ) {
    // The program's fixed markers keep their ASCII-only rule.
    EXPECT_EQ(asciiLower("FILE:/CAFÉ.HTM"), "file:/cafÉ.htm");
}

}  // namespace
}  // namespace obre::settings
