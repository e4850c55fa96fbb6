/*
 * Checks readRtf, which turns RTF text into a list of runs, each with its text and a CharFormat,
 * and checks isRtf, which decides whether input is RTF at all. Helpers flatten runs to plain text
 * for the text tables, while Look builds expected formats from the twelve-point starting format
 * for the run tables. The tables cover control words, code pages, Unicode escapes and skipped
 * destinations. Whole documents from common editors follow, and then damaged input: cuts at every
 * length, stray braces and nesting far past kMaxRtfGroupDepth, none of which may fail or lose the
 * text already read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "textmode/RtfReader.h"

namespace obre::platform {
// Readable runs in test failures.
void PrintTo(const TextRun& run, std::ostream* os) {
    // Prints the text in quotes, then the font name and size, and then only the flags that are
    // set, so a mismatched run shows which attribute differs.
    const CharFormat& f = run.format;
    *os << '"' << run.text << "\" [" << f.fontName << ' ' << f.size << (f.bold ? " bold" : "")
        << (f.italic ? " italic" : "") << (f.underline ? " underline" : "") << (f.strikethru ? " strike" : "");
    // The colour is optional and printed in hex only when present; std::dec is restored so later
    // numbers on the same stream are not printed in hex.
    if (f.color) *os << " #" << std::hex << *f.color << std::dec;
    *os << ']';
}
}  // namespace obre::platform

namespace obre::textmode {
namespace {

using platform::CharFormat;
using platform::FormattedText;
using platform::TextRun;

// Joins the run texts and drops all formatting, so the text tables compare one string.
std::string textOf(const FormattedText& runs) {
    std::string text;
    for (const auto& run : runs) text += run.text;
    return text;
}

// A failed read is reported together with its input, and the empty list returned instead lets the
// caller's comparison still run and show what was expected.
FormattedText read(std::string_view rtf) {
    auto result = readRtf(rtf);
    EXPECT_TRUE(result.has_value()) << rtf;
    return result.value_or(FormattedText{});
}

// The size a document has before any \fs, in points; \fs counts half-points, so \fs24 gives this
// same 12.
constexpr float kDefaultSize = 12;

// A format built from the one an RTF file starts with.
class Look {
public:
    // Every other CharFormat field keeps its default, which is also what the reader starts with.
    Look() { format_.size = kDefaultSize; }
    Look& font(std::string name) { format_.fontName = std::move(name); return *this; }
    Look& size(float points) { format_.size = points; return *this; }
    Look& bold() { format_.bold = true; return *this; }
    Look& italic() { format_.italic = true; return *this; }
    Look& underline() { format_.underline = true; return *this; }
    Look& strike() { format_.strikethru = true; return *this; }
    Look& color(platform::Color color) { format_.color = color; return *this; }
    // Because the conversion is implicit, run tables can list {"text", Look()...} pairs directly.
    operator CharFormat() const { return format_; }  // implicit, for the run tables

private:
    CharFormat format_;
};

std::string repeated(std::string_view s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// The text of a document, whatever its formatting.
struct TextCase {
    const char* name;
    std::string rtf;
    std::string text;
};

// Only the name is printed for a parameter, since the raw RTF would flood the output.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RtfText : public ::testing::TestWithParam<TextCase> {};

// Formatting is ignored here; only the characters and their order count.
TEST_P(RtfText, GivesTheDocumentText) {
    EXPECT_EQ(textOf(read(GetParam().rtf)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Reading, RtfText,
    ::testing::Values(
        TextCase{"plain", R"({\rtf1 Hello, world.})", "Hello, world."},
        TextCase{"paragraphs_lines_tabs", R"({\rtf1 a\tab b\par c\line d\par})", "a\tb\nc\nd\n"},
        TextCase{"raw_line_ends_are_not_text", "{\\rtf1 a\r\nb\nc}", "abc"},
        TextCase{"escaped_line_end_is_a_paragraph", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"control_symbols", R"({\rtf1 a\\b\{c\}d\~e\-f\_g})", "a\\b{c}d\u00A0ef\u2011g"},
        TextCase{"typographic_words", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                 "\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
        TextCase{"word_delimiter_space_is_not_text", R"({\rtf1 \b  two\b0 x})", " twox"},
        TextCase{"unknown_words_ignored_text_kept", R"({\rtf1 \nosuchword12 a{\nosuchdest b}})", "ab"},
        TextCase{"table_cells_and_rows", R"({\rtf1 \trowd\intbl a\cell b\cell\row c})", "a\tb\t\nc"},
        TextCase{"text_after_the_document_ignored", R"({\rtf1 a}b{c})", "a"},
        TextCase{"hidden_text_left_out", R"({\rtf1 a\v secret\v0 b})", "ab"},
        // Characters in the document's code page.
        TextCase{"cp1252_by_default", R"({\rtf1 caf\'e9 \'80\'93\'85})", "caf\u00E9 \u20AC\u201C\u2026"},
        TextCase{"cp1252_named", R"({\rtf1\ansi\ansicpg1252 \'e9\'9c})", "\u00E9\u0153"},
        TextCase{"latin1", R"({\rtf1\ansi\ansicpg28591 \'e9\'80})", "\u00E9\u0080"},
        TextCase{"raw_high_bytes_in_code_page", "{\\rtf1 caf\xE9}", "caf\u00E9"},
        TextCase{"cyrillic_code_page", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", "\u041F\u0440\u0438"},
        TextCase{"double_byte_code_page", R"({\rtf1\ansi\ansicpg932 \'82\'a0})", "\u3042"},
        TextCase{"utf8_code_page", R"({\rtf1\ansi\ansicpg65001 \'c3\'a9\'ff})", "\u00E9\uFFFD"},
        TextCase{"utf8_code_page_rejects_what_is_not_unicode",
                 R"({\rtf1\ansicpg65001 \'f6\'a3\'8f\'9c x\'ed\'a0\'80 \'c0\'80})",
                 "\uFFFD\uFFFD\uFFFD\uFFFD x\uFFFD\uFFFD\uFFFD \uFFFD\uFFFD"},
        // Found by the fuzzer: raw bytes above U+10FFFF in UTF-8 once came out unchanged.
        TextCase{"fuzz_crash_lenient_utf8",
                 "{\\rtf1i\\ansi\\h\xFF\xFFr\\ansicpg40\\'ff\\ansicpg65001\\'c3\\'acpg1253\\dea"
                 "\xF6\xA3\x8F\x9C\xF2\xF5",
                 "i\u00FF\u00FFr\u00FF\u00ECpg1253\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        TextCase{"unknown_code_page_reads_as_1252", R"({\rtf1\ansicpg99999 \'e9})", "\u00E9"},
        TextCase{"ebcdic_number_keeps_ascii_text", R"({\rtf1\ansicpg37 ab\'e9})", "ab\u00E9"},
        TextCase{"font_charset_picks_code_page",
                 R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial;}}\f1\'cf\f0\'cf})",
                 "\u041F\u00CF"},
        TextCase{"control_characters_dropped", R"({\rtf1 a\'00\'07\'0d{\uc0\u0\u13}b\'09c})", "ab\tc"},
        TextCase{"broken_hex_escape_dropped", R"({\rtf1 a\'zb\'4})", "azb"},
        // Unicode characters and their fallbacks.
        TextCase{"unicode_skips_one_fallback", R"({\rtf1 caf\u233?s})", "caf\u00E9s"},
        TextCase{"unicode_fallback_as_hex_escape", R"({\rtf1 \u8364\'80x})", "\u20ACx"},
        TextCase{"uc0_has_no_fallback", R"({\rtf1\uc0 \u233 x})", "\u00E9x"},
        TextCase{"uc2_skips_two", R"({\rtf1\uc2 \u20320\'c4\'e3x})", "\u4F60x"},
        TextCase{"uc_belongs_to_its_group", R"({\rtf1{\uc2 \u233 xy}\u233 ab})", "\u00E9\u00E9b"},
        TextCase{"fallback_ends_with_group", R"({\rtf1{\uc5\u233}ab})", "\u00E9ab"},
        TextCase{"negative_unicode", R"({\rtf1 \u-3805?})", "\uF123"},
        TextCase{"surrogate_pair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600"},
        TextCase{"lone_surrogate_replaced", R"({\rtf1 \u55357?x\u-8704?})", "\uFFFDx\uFFFD"},
        TextCase{"out_of_range_unicode_replaced", R"({\rtf1 \u9999999?\u-99999?})", "\uFFFD\uFFFD"},
        // Destinations that hold no body text.
        TextCase{"ignorable_destination", R"({\rtf1 a{\*\unknownthing secret {nested}}b})", "ab"},
        TextCase{"document_information",
                 R"({\rtf1{\info{\title T}{\author A}{\creatim\yr2024}}{\stylesheet{\s0 Normal;}}x})", "x"},
        TextCase{"headers_footers_footnotes",
                 R"({\rtf1{\header h}{\footerl f}{\headerf g}a{\footnote\ftnalt n}b})", "ab"},
        TextCase{"field_shows_its_result",
                 R"({\rtf1{\field{\*\fldinst HYPERLINK "http://a.com/"}{\fldrslt link}}})", "link"},
        TextCase{"picture_skipped", R"({\rtf1 a{\pict\pngblip\picw10\pich10 89504e470d0a{\*\blipuid 00}}b})",
                 "ab"},
        TextCase{"shape_picture_and_fallback_skipped",
                 R"({\rtf1 a{\*\shppict{\pict\wmetafile8 0100}}{\nonshppict{\pict\wmetafile8 0100}}b})", "ab"},
        TextCase{"object_skipped", R"({\rtf1 a{\object\objemb{\*\objclass Paint}{\*\objdata 01}{\result r}}b})",
                 "ab"},
        TextCase{"binary_data_never_read_as_rtf", R"({\rtf1 a{\pict\bin4 }}{{}b\bin3 {\}c})", "abc"},
        TextCase{"list_number_fallback_kept", R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody{\pntxta .}}item})",
                 "1.\titem"}),
    [](const auto& p) { return std::string(p.param.name); });

// The formatting runs of a document.
struct FormatCase {
    // The expected runs, each text with its full CharFormat.
    const char* name;
    std::string rtf;
    FormattedText runs;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class RtfFormatting : public ::testing::TestWithParam<FormatCase> {};

// The whole list is compared, so adjacent text of equal format must come back merged into one run.
TEST_P(RtfFormatting, GivesTheRuns) {
    EXPECT_EQ(read(GetParam().rtf), GetParam().runs);
}


INSTANTIATE_TEST_SUITE_P(
    Reading, RtfFormatting,
    ::testing::Values(
        FormatCase{"bold",
                   R"({\rtf1 a\b b\b0 c})",
                   {{"a", Look()},
                    {"b", Look().bold()},
                    {"c", Look()}}},
        FormatCase{"italic", R"({\rtf1\i a\i0 b})",
                   {{"a", Look().italic()}, {"b", Look()}}},
        FormatCase{"underline_kinds_and_ends",
                   R"({\rtf1\ul a\ulnone b\uldb c\ul0 d\ulwave e})",
                   {{"a", Look().underline()},
                    {"b", Look()},
                    {"c", Look().underline()},
                    {"d", Look()},
                    {"e", Look().underline()}}},
        FormatCase{"strike_through", R"({\rtf1\strike a\strike0 b\striked1 c})",
                   {{"a", Look().strike()},
                    {"b", Look()},
                    {"c", Look().strike()}}},
        FormatCase{"sizes_in_half_points", R"({\rtf1\fs40 a\fs17 b\fs0 c\fs999999 d})",
                   {{"a", Look().size(20)}, {"bc", Look().size(8.5)}, {"d", Look().size(1638)}}},
        FormatCase{"same_format_merges", R"({\rtf1\b a\b0\b b{c}\i0 d})",
                   {{"abcd", Look().bold()}}},
        FormatCase{"groups_restore_state", R"({\rtf1 a{\b b{\i\fs30 c}d}e})",
                   {{"a", Look()},
                    {"b", Look().bold()},
                    {"c", Look().size(15).bold().italic()},
                    {"d", Look().bold()},
                    {"e", Look()}}},
        FormatCase{"font_table",
                   R"({\rtf1{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}}\f1 t\f0 a\f7 n})",
                   {{"t", Look().font("Times New Roman")},
                    {"a", Look().font("Arial")},
                    {"n", Look()}}},
        FormatCase{"font_table_without_groups", R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1 Courier;}\f1 x})",
                   {{"x", Look().font("Courier")}}},
        FormatCase{"font_name_with_alternative_and_escapes",
                   R"({\rtf1{\fonttbl{\f0\froman{\*\panose 02020603}Caf\'e9 Sans{\*\falt Other};}}\f0 x})",
                   {{"x", Look().font("Caf\u00E9 Sans")}}},
        FormatCase{"default_font_and_plain",
                   R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Courier;}}x\f0 y\plain z})",
                   {{"x", Look().font("Courier")},
                    {"y", Look().font("Arial")},
                    {"z", Look().font("Courier")}}},
        FormatCase{"colour_table",
                   R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue255;}\cf1 r\cf2 b\cf0 a\cf9 n})",
                   {{"r", Look().color(0xFF0000)},
                    {"b", Look().color(0x0080FF)},
                    {"an", Look()}}},
        FormatCase{"colour_entry_zero_with_values", R"({\rtf1{\colortbl\red1\green2\blue3;}\cf0 x})",
                   {{"x", Look().color(0x010203)}}},
        FormatCase{"colour_components_clamped", R"({\rtf1{\colortbl;\red999\green-5\blue7}\cf1 x})",
                   {{"x", Look().color(0xFF0007)}}},
        FormatCase{"plain_resets_everything",
                   R"({\rtf1{\colortbl;\red0\green0\blue255;}\b\i\ul\strike\fs40\cf1 x\plain y})",
                   {{"x", Look().size(20).bold().italic().underline().strike().color(0x0000FF)},
                    {"y", Look()}}},
        FormatCase{"pard_keeps_character_format", R"({\rtf1\b a\par\pard b})",
                   {{"a\nb", Look().bold()}}},
        FormatCase{"unicode_takes_current_format", R"({\rtf1 a\b\u233?})",
                   {{"a", Look()}, {"\u00E9", Look().bold()}}},
        FormatCase{"skipped_destination_changes_no_format", R"({\rtf1 a{\*\x \b}{\info\b}b})",
                   {{"ab", Look()}}}),
    [](const auto& p) { return std::string(p.param.name); });

// What WordPad writes, numbered list included.
constexpr std::string_view kWordPadDocument =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Hello \\b bold\\b0  \\i italic\\i0  \\cf1 red\\cf0\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 item\\par\r\n"
    "}\r\n";

// Checks a document shaped like WordPad output: sizes come from \fs22, the list number from
// \pntext is kept in its own Symbol-font run, and the \*\pn destination adds nothing.
TEST(RtfDocuments, WordPad) {
    // Each call builds a fresh Look, because the builder methods change the object they are called
    // on.
    const auto calibri = [] { return Look().font("Calibri").size(11); };
    EXPECT_EQ(read(kWordPadDocument), (FormattedText{{"Hello ", calibri()},
                                                     {"bold", calibri().bold()},
                                                     {" ", calibri()},
                                                     {"italic", calibri().italic()},
                                                     {" ", calibri()},
                                                     {"red", calibri().color(0xFF0000)},
                                                     {"\n", calibri()},
                                                     {"\u00B7\t", Look().font("Symbol").size(11)},
                                                     {"item\n", calibri()}}));
}

TEST(RtfDocuments, LibreOffice) {
    const std::string rtf =
        "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}"
        "{\\f2\\fswiss\\fprq2\\fcharset0 Arial;}{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New "
        "Roman};}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
        "{\\stylesheet{\\s0\\snext0\\hich\\af6\\dbch\\af5\\langfe2052\\loch\\f3\\fs24\\lang2057 Normal;}}\n"
        "{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}\n"
        "{\\info{\\creatim\\yr2024\\mo1\\dy2\\hr10\\min5}{\\revtim\\yr2024\\mo1\\dy2\\hr10\\min6}}\n"
        "\\deftab709\n"
        "\\pard\\plain \\s0\\hich\\af6\\loch\\f3\\fs24 Caf\\u233\\'e9 {\\b\\loch Bold} {\\cf2\\ul\\ulc0\\loch blue}"
        "\\par}";
    // As above, each call returns a fresh Look.
    const auto serif = [] { return Look().font("Liberation Serif"); };
    EXPECT_EQ(read(rtf), (FormattedText{{"Caf\u00E9 ", serif()},
                                        {"Bold", serif().bold()},
                                        {" ", serif()},
                                        {"blue", serif().underline().color(0x0000FF)},
                                        {"\n", serif()}}));
}

TEST(RtfDocuments, RichEditWithTwoScripts) {
    // The Cyrillic font's bytes are read in its own code page, the rest in
    // the document's; runs of one look merge.
    const std::string rtf =
        R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl{\f0\fnil\fcharset204 Arial;})"
        R"({\f1\fnil\fcharset0 Arial;}})"
        "\r\n\\uc1\\pard\\f0\\fs20\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\f1 caf\\'e9\\par}";
    // Both fonts are named Arial and \fs20 gives 10 points, so the runs compare equal and merge
    // into one, even though f0 reads its bytes through charset 204 and f1 through the document's
    // 1252.
    EXPECT_EQ(read(rtf), (FormattedText{{"\u041F\u0440\u0438\u0432\u0435\u0442 caf\u00E9\n",
                                         Look().font("Arial").size(10)}}));
}

// The outer group never closes, yet the runs read so far are returned with their formats.
TEST(RtfDamage, TruncatedFileKeepsWhatCameBefore) {
    const auto runs = read(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\b bold \i both)");
    EXPECT_EQ(runs, (FormattedText{{"bold ", Look().font("Arial").bold()},
                                   {"both", Look().font("Arial").bold().italic()}}));
}

// A cut inside the font or colour table yields no text. A half-read control word such as "\pa", a
// lone backslash or an unfinished hex escape adds nothing. \bin999 with only two bytes left drops
// them, a high surrogate cut off from its pair becomes U+FFFD, and the bare "{\rtf" still reads as
// an empty document.
TEST(RtfDamage, CutsInsideTablesWordsAndData) {
    EXPECT_EQ(textOf(read(R"({\rtf1{\fonttbl{\f0 Ari)")), "");
    EXPECT_EQ(textOf(read(R"({\rtf1{\colortbl;\red25)")), "");
    EXPECT_EQ(textOf(read(R"({\rtf1 abc\pa)")), "abc");
    EXPECT_EQ(textOf(read(R"({\rtf1 abc\)")), "abc");
    EXPECT_EQ(textOf(read(R"({\rtf1 abc\')")), "abc");
    EXPECT_EQ(textOf(read(R"({\rtf1 a\bin999 xy)")), "a");
    EXPECT_EQ(textOf(read(R"({\rtf1 a\u-10179)")), "a\uFFFD");
    EXPECT_EQ(textOf(read("{\\rtf")), "");
}

// Every prefix of the WordPad document must read without failing, and its text must be a beginning
// of the full text.
TEST(RtfDamage, EveryCutOfADocumentReadsAsABeginningOfItsText) {
    const std::string full = textOf(read(kWordPadDocument));
    for (std::size_t length = 0; length <= kWordPadDocument.size(); ++length) {
        const auto cut = kWordPadDocument.substr(0, length);
        const auto result = readRtf(cut);
        // Five bytes is the length of "{\rtf", the shortest input accepted as RTF.
        ASSERT_EQ(result.has_value(), length >= 5) << length;
        if (!result) continue;
        std::string text = textOf(*result);
        // A cut inside "\pard" leaves "\par": one paragraph end more.
        if (cut.ends_with("\\par") && kWordPadDocument.substr(length).starts_with("d")) text.pop_back();
        EXPECT_TRUE(full.starts_with(text)) << "cut at " << length << " gives: " << text;
    }
}

// Once the document's own group closes, everything after it, including further braces and text, is
// ignored.
TEST(RtfDamage, ExtraClosingBracesEndTheDocument) {
    EXPECT_EQ(textOf(read(R"({\rtf1 a}}}}b)")), "a");
}

TEST(RtfDamage, GroupsDeeperThanTheLimitAreLeftOutAndTheRestReadsOn) {
    // The document's group is the first level.
    const int toLimit = kMaxRtfGroupDepth - 1;
    // Here "a" is at level 1, and \b and "x" are at the limit. The ten deeper groups and "deep"
    // are dropped, while "y" back at the limit is still bold, and "z" at level 1 is plain again.
    const std::string rtf = R"({\rtf1 a)" + repeated("{", toLimit) + R"(\b x)" + repeated("{", 10) + "deep" +
                            repeated("}", 10) + "y" + repeated("}", toLimit) + "z}";
    EXPECT_EQ(read(rtf), (FormattedText{{"a", Look()},
                                        {"xy", Look().bold()},
                                        {"z", Look()}}));
}

// Two million opens and one million closes leave "b" and "c" far past the limit, so both are
// dropped. The reader neither fails nor exhausts the stack on such input.
TEST(RtfDamage, MillionsOfOpenGroups) {
    const std::string rtf = R"({\rtf1 a)" + repeated("{", 2'000'000) + "b" + repeated("}", 1'000'000) + "c";
    EXPECT_EQ(textOf(read(rtf)), "a");
}

// Each input must be rejected by both calls alike. "{\rtf" must begin the text, the match is
// case-sensitive, and a truncated "{\rt" is not enough.
TEST(RtfRecognition, InputThatIsNotRtf) {
    for (const std::string_view notRtf :
         {"", "hello", "<html><body>x</body></html>", "{\\rt", "{rtf1 x}", "\\rtf1 x", "x{\\rtf1 x}", "{\\RTF1 x}"}) {
        EXPECT_FALSE(isRtf(notRtf)) << notRtf;
        EXPECT_EQ(readRtf(notRtf), std::nullopt) << notRtf;
    }
}

// A UTF-8 byte order mark and white space, line ends included, may come before the opening brace.
// An RTF document with no text gives an empty list, not nullopt.
TEST(RtfRecognition, ByteOrderMarkAndLeadingWhiteSpace) {
    const std::string rtf = "\xEF\xBB\xBF \r\n{\\rtf1 x}";
    EXPECT_TRUE(isRtf(rtf));
    EXPECT_EQ(textOf(read(rtf)), "x");
    EXPECT_EQ(read("{\\rtf1}"), FormattedText{});
}

}  // namespace
}  // namespace obre::textmode
