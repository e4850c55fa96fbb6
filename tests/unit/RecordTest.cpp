/*
 * Checks the comma-separated record format both ways. FieldReader walks text field by field or
 * line by line and gives nullopt once the text runs out. recordLine joins Field values into one
 * line, quoting text and leaving numbers bare. The round-trip test ties the two together: what
 * recordLine writes, FieldReader must give back unchanged. storableAsText and toNumber cover the
 * values that the format cannot hold or that parse only in part.
 */
#include <gtest/gtest.h>

#include "settings/Record.h"

namespace obre::settings {
namespace {

struct ReadCase {
    const char* name;
    std::string contents;
    // A trailing nullopt marks where reading must report the end. Rows without one check only the
    // leading fields.
    std::vector<std::optional<std::string>> fields;  // what successive reads give
};

class FieldReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FieldReading, GivesFieldsInOrder) {
    const auto& c = GetParam();
    FieldReader reader(c.contents);
    // Only as many reads are made as there are expected values, so rows may stop before the end of
    // the text.
    for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(reader.next(), c.fields[i]) << "field " << i;
}

// An unquoted line still splits at commas, so "?a=1,2" gives two fields, while quotes keep commas
// inside one field. An empty line is one empty field. An unterminated quote yields the rest of the
// text, and an empty file gives nullopt at once.
INSTANTIATE_TEST_SUITE_P(
    RecordRules, FieldReading,
    ::testing::Values(
        ReadCase{"quoted", "\"http://a.com/\"\r\n", {"http://a.com/", std::nullopt}},
        ReadCase{"comma_inside_quotes", "\"a,b\",\"c\"\r\n", {"a,b", "c", std::nullopt}},
        ReadCase{"plain_line_with_comma", "http://x.com/?a=1,2\r\n", {"http://x.com/?a=1", "2", std::nullopt}},
        ReadCase{"bare_number_then_quoted", "3,\"pw\"\r\n\"l\",\"u\"\r\n", {"3", "pw", "l", "u", std::nullopt}},
        ReadCase{"empty_line_is_one_empty_field", "\r\n\"x\"\r\n", {"", "x", std::nullopt}},
        ReadCase{"lf_only", "\"a\"\n1\n", {"a", "1", std::nullopt}},
        ReadCase{"spaces_around_plain_field", "   two words  ,x\r\n", {"two words", "x"}},
        ReadCase{"leading_spaces_before_quote", "  \"q\"\r\n", {"q"}},
        ReadCase{"no_final_line_end", "\"last\"", {"last", std::nullopt}},
        ReadCase{"unterminated_quote", "\"open, never closed", {"open, never closed", std::nullopt}},
        ReadCase{"empty_file", "", {std::nullopt}},
        ReadCase{"empty_quoted", "\"\"\r\n", {"", std::nullopt}}),
    [](const auto& p) { return std::string(p.param.name); });

// An unset Field{} writes nothing at all, while empty text writes two quotes, so the two stay
// distinguishable on disk.
TEST(RecordWriting, QuotedTextNumbersAndUnsetValues) {
    EXPECT_EQ(recordLine({Field::text("a,b")}), "\"a,b\"");
    EXPECT_EQ(recordLine({Field::number(3), Field::text("pw")}), "3,\"pw\"");
    EXPECT_EQ(recordLine({Field{}}), "");
    EXPECT_EQ(recordLine({Field::text("")}), "\"\"");
}

// Mixes a bare number, text with a comma and a space, and empty text, the cases most likely to
// shift or merge fields on reading back.
TEST(RecordWriting, WhatWritingGivesBackOnReading) {
    const std::string line = recordLine({Field::number(2), Field::text("x, y"), Field::text("")});
    FieldReader reader(line + "\r\n");
    EXPECT_EQ(reader.nextNumber(), 2);
    EXPECT_EQ(reader.next(), "x, y");
    EXPECT_EQ(reader.next(), "");
    EXPECT_EQ(reader.next(), std::nullopt);
}

// A comma is storable because quoting covers it. Text with a double quote or a line break is
// reported as not storable.
TEST(RecordWriting, TextThatTheFormatCannotHold) {
    EXPECT_TRUE(storableAsText("http://a.com/?q=1,2"));
    EXPECT_FALSE(storableAsText("say \"hi\""));
    EXPECT_FALSE(storableAsText("two\nlines"));
}

// toNumber skips leading spaces and reads only the leading digits, so " 2abc" gives 2, and text
// without digits gives nullopt. nextLine ignores commas and strips either CRLF or LF.
TEST(RecordReading, NumbersAndWholeLines) {
    EXPECT_EQ(toNumber("12"), 12);
    EXPECT_EQ(toNumber(" 2abc"), 2);
    EXPECT_EQ(toNumber("-1"), -1);
    EXPECT_EQ(toNumber("abc"), std::nullopt);
    EXPECT_EQ(toNumber(""), std::nullopt);

    FieldReader reader("http://a.com/x,y\r\nnext\n");
    EXPECT_EQ(reader.nextLine(), "http://a.com/x,y");
    EXPECT_EQ(reader.nextLine(), "next");
    EXPECT_EQ(reader.nextLine(), std::nullopt);
}

}  // namespace
}  // namespace obre::settings
