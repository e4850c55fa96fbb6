/*
 * Tests the category file format and the work files beside it against real files in a temporary
 * folder. Each test either writes raw bytes with writeFile or calls a writer such as
 * replaceCategory or appendCategory. It then checks the bytes with readFile or reads them back
 * through CategoryReader. A category file is a header line holding a count and a quoted password,
 * followed by quoted label and address pairs. categoryFile turns a name into a file in the folder,
 * or into nothing when the name is refused.
 */
#include <gtest/gtest.h>

#include "bookmarks/CategoryFile.h"
#include "bookmarks/Messages.h"
#include "fakes/TestProgram.h"
#include "settings/Files.h"

namespace obre::bookmarks {
namespace {

using fakes::readFile;
using fakes::writeFile;

// One row of the format table: the raw file contents, and the count, password and sites a reader
// is expected to report from them; name becomes the test's suffix through the instantiation's name
// generator.
struct FormatCase {
    const char* name;
    std::string contents;
    long count;
    std::string password;
    std::vector<Site> sites;  // what a reader gets
};

// Each case gets its own temporary folder; folder is built from dir's path, so dir must stay
// declared first because members are initialised in declaration order.
class CategoryFormat : public ::testing::TestWithParam<FormatCase> {
protected:
    fakes::TempDir dir;
    settings::Folder folder{dir.path()};
};

TEST_P(CategoryFormat, ReadsHeaderAndCountedSites) {
    const auto& c = GetParam();
    writeFile(dir.path() / "cat.dat", c.contents);
    // The optional from categoryFile is dereferenced unchecked because "cat" is a plain name that
    // these tests never see refused; open yields something false when the header cannot be read.
    auto reader = CategoryReader::open(*categoryFile(folder, "cat"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->header().count, c.count);
    EXPECT_EQ(reader->header().password, c.password);
    // The cases show remainingSites stopping at the header's count, stopping early at end of file
    // when lines run out, and reading nothing for a negative count.
    EXPECT_EQ(reader->remainingSites(), c.sites);
}

INSTANTIATE_TEST_SUITE_P(
    Bookmarks, CategoryFormat,
    ::testing::Values(
        FormatCase{"count_0_is_a_header_alone", "0,\"pw\"\r\n", 0, "pw", {}},
        FormatCase{"commas_inside_labels_and_addresses",
                   "2,\"pw\"\r\n\"news, sport\",\"http://a.com/?q=1,2\"\r\n\"x\",\"http://b.org/\"\r\n", 2, "pw",
                   {{"news, sport", "http://a.com/?q=1,2"}, {"x", "http://b.org/"}}},
        FormatCase{"a_second_header_after_the_counted_sites_is_never_read",
                   "1,\"old\"\r\n\"a\",\"http://a.com/\"\r\n2,\"new\"\r\n\"b\",\"u\"\r\n\"c\",\"v\"\r\n", 1, "old",
                   {{"a", "http://a.com/"}}},
        FormatCase{"fewer_site_lines_than_counted", "3,\"pw\"\r\n\"a\",\"u\"\r\n", 3, "pw", {{"a", "u"}}},
        FormatCase{"stored_hash_with_commas_and_dollars",
                   "1,\"$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\"\r\n\"a\",\"u\"\r\n", 1,
                   "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA", {{"a", "u"}}},
        FormatCase{"empty_password_label_and_address", "1,\"\"\r\n\"\",\"\"\r\n", 1, "", {{"", ""}}},
        FormatCase{"lf_line_ends", "1,\"pw\"\n\"a\",\"u\"\n", 1, "pw", {{"a", "u"}}},
        FormatCase{"negative_count_reads_no_site", "-1,\"pw\"\r\n\"a\",\"u\"\r\n", -1, "pw", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// programFile says whether the name, once .dat is added, would be one of the program's own files
// in the folder.
struct NameCase {
    const char* name;
    std::string category;
    bool programFile;  // its file would be one of the program's own
};

class CategoryName : public ::testing::TestWithParam<NameCase> {
protected:
    fakes::TempDir dir;
    settings::Folder folder{dir.path()};
};

// Checks three views of one rule together: namesProgramFile flags the name, categoryFile then
// refuses it, and refusedCategoryName gives the message for it; an accepted name maps to the name
// plus .dat inside the folder.
TEST_P(CategoryName, ThatWouldNameAProgramFileHasNoFile) {
    const auto& c = GetParam();
    EXPECT_EQ(namesProgramFile(c.category), c.programFile);
    const auto file = categoryFile(folder, c.category);
    EXPECT_EQ(file.has_value(), !c.programFile);
    if (file) {
        EXPECT_EQ(file->path(), dir.path() / (c.category + ".dat"));
    }
    if (c.programFile) {
        EXPECT_EQ(refusedCategoryName(c.category), "This category name cannot be used: its file, " + c.category +
                                                       ".dat, is one of the program's own files.");
    }
}

// Only exact lower-case matches are refused, so URL, Url, url.dat, urls and "url " all pass;
// history is a .txt file, temp and gen are .twk work files, and the ps names are parental files
// kept elsewhere, so they stay categories.
INSTANTIATE_TEST_SUITE_P(
    Bookmarks, CategoryName,
    ::testing::Values(NameCase{"hand_off", "url", true}, NameCase{"last_page", "end", true},
                      NameCase{"homepage", "data", true}, NameCase{"search_engine", "search", true},
                      NameCase{"start_mode", "rm", true}, NameCase{"history_mode", "startm", true},
                      NameCase{"splash_marker", "load", true},
                      // Other names, whatever they resemble, stay categories.
                      NameCase{"history_is_a_txt_file", "history", false}, NameCase{"default", "default", false},
                      NameCase{"other_letter_case", "URL", false}, NameCase{"capitalised", "Url", false},
                      NameCase{"work_file", "temp", false}, NameCase{"counter_file", "gen", false},
                      NameCase{"with_extension", "url.dat", false}, NameCase{"longer", "urls", false},
                      NameCase{"with_space", "url ", false}, NameCase{"parental_files_are_elsewhere", "ps", false},
                      NameCase{"parental_list", "psset1", false}),
    [](const auto& p) { return std::string(p.param.name); });

// Ties the refusal rule to settings::kProgramFolderFiles, so a .dat file added to that list must
// also be refused as a category.
TEST(CategoryFile, EveryProgramFolderSettingsFileIsRefusedAsACategory) {
    // Whatever the program's files are called, none can be reached as a category.
    for (const auto file : settings::kProgramFolderFiles) {
        const std::string name(file);
        // Only .dat entries matter because a category name always gets .dat appended; cutting the
        // last four characters turns a name like x.dat back into x.
        if (!name.ends_with(".dat")) continue;
        EXPECT_TRUE(namesProgramFile(name.substr(0, name.size() - 4))) << name;
    }
}

TEST(CategoryFile, UnreadableHeaderOrMissingFileIsNoCategory) {
    fakes::TempDir dir;
    settings::Folder folder(dir.path());
    // A missing file is no category: categoryFile accepts the name, but open fails.
    EXPECT_FALSE(CategoryReader::open(*categoryFile(folder, "missing")));
    // Each bad header fails open: an empty file, a blank line, a count that is not a number, and a
    // count with no password field.
    for (const std::string contents : {"", "\r\n", "x,\"pw\"\r\n", "3\r\n"}) {
        writeFile(dir.path() / "bad.dat", contents);
        EXPECT_FALSE(CategoryReader::open(*categoryFile(folder, "bad"))) << contents;
    }
}

// Writers quote every field and end every line with CRLF, even for empty labels and addresses; a
// count of 0 with no sites leaves the header line alone.
TEST(CategoryFile, WritesWholeLinesWithCrLf) {
    fakes::TempDir dir;
    settings::Folder folder(dir.path());
    const auto file = *categoryFile(folder, "cat");
    ASSERT_TRUE(replaceCategory(file, {2, "pw"}, {{"a, b", "http://a.com/?x=1,2"}, {"", "http://"}}));
    EXPECT_EQ(readFile(dir.path() / "cat.dat"), "2,\"pw\"\r\n\"a, b\",\"http://a.com/?x=1,2\"\r\n\"\",\"http://\"\r\n");

    ASSERT_TRUE(replaceCategory(file, {0, "pw"}, {}));
    EXPECT_EQ(readFile(dir.path() / "cat.dat"), "0,\"pw\"\r\n");
}

// appendCategory adds a whole block after any existing one instead of merging, so a second append
// under the same name leaves two headers; a reader sees only the first block, because its count of
// 1 stops reading before the second header.
TEST(CategoryFile, AppendingToAnExistingNameAddsASecondBlock) {
    fakes::TempDir dir;
    settings::Folder folder(dir.path());
    const auto file = *categoryFile(folder, "cat");
    ASSERT_TRUE(appendCategory(file, {1, "first"}, {{"a", "u"}}));
    EXPECT_EQ(readFile(dir.path() / "cat.dat"), "1,\"first\"\r\n\"a\",\"u\"\r\n");
    ASSERT_TRUE(appendCategory(file, {1, "second"}, {{"b", "v"}}));
    EXPECT_EQ(readFile(dir.path() / "cat.dat"), "1,\"first\"\r\n\"a\",\"u\"\r\n1,\"second\"\r\n\"b\",\"v\"\r\n");

    auto reader = CategoryReader::open(file);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->header().password, "first");
    EXPECT_EQ(reader->remainingSites(), (std::vector<Site>{{"a", "u"}}));
}

// Refused are names that could leave the folder or carry control characters: empty, dot names,
// either slash, tab, newline and DEL; a dot inside a name, or two leading dots followed by more
// text, is allowed.
TEST(CategoryFile, NameMustBeAPlainFileName) {
    fakes::TempDir dir;
    settings::Folder folder(dir.path());
    for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b", "tab\there", "nl\n", "\x7f"}) {
        EXPECT_FALSE(categoryFile(folder, bad)) << bad;
    }
    for (const std::string good : {"default", "my sites", "a.b", "..x"}) {
        const auto file = categoryFile(folder, good);
        ASSERT_TRUE(file) << good;
        EXPECT_EQ(file->path(), dir.path() / (good + ".dat"));
    }
}

// Each countLauncherLoad call adds one CRLF line to gen.twk and returns the new line count,
// starting at 1 when there is no file.
TEST(WorkFiles, LauncherLoadsAreCountedInGenTwk) {
    fakes::TempDir dir;
    settings::Folder folder(dir.path());
    EXPECT_EQ(countLauncherLoad(folder), 1);
    EXPECT_EQ(countLauncherLoad(folder), 2);
    EXPECT_EQ(countLauncherLoad(folder), 3);
    EXPECT_EQ(readFile(dir.path() / "gen.twk"), "\r\n\r\n\r\n");
}

// handedCategory gives nullopt while temp.twk is missing or empty and otherwise the first quoted
// line; handOverCategory writes a single quoted line and keeps commas inside the quotes.
TEST(WorkFiles, TempTwkHandsOverOneCategory) {
    fakes::TempDir dir;
    settings::Folder folder(dir.path());
    EXPECT_EQ(handedCategory(folder), std::nullopt);

    ASSERT_TRUE(handOverCategory(folder, "news, sport"));
    EXPECT_EQ(readFile(dir.path() / "temp.twk"), "\"news, sport\"\r\n");
    EXPECT_EQ(handedCategory(folder), "news, sport");

    // A file left with several names (an older version appended them): the first counts.
    writeFile(dir.path() / "temp.twk", "\"a\"\r\n\"b\"\r\n");
    EXPECT_EQ(handedCategory(folder), "a");

    // emptyWorkFile truncates temp.twk to zero bytes instead of deleting it, and that alone ends
    // the handover.
    ASSERT_TRUE(emptyWorkFile(folder));
    EXPECT_EQ(readFile(dir.path() / "temp.twk"), "");
    EXPECT_EQ(handedCategory(folder), std::nullopt);
}

// parseSiteCount accepts surrounding spaces and leading zeros but rejects a sign, a fraction,
// trailing text and inner spaces; 32767 is the largest accepted value, so 32768 and a number too
// large for long both give nullopt, as do empty and all-space text.
TEST(WorkFiles, NumberOfSitesIsAWholeNumberThatFitsTheHeader) {
    const std::vector<std::pair<std::string, std::optional<long>>> cases{
        {"0", 0},          {"3", 3},   {" 12 ", 12},        {"007", 7},         {"32767", 32767},
        {"32768", {}},     {"-1", {}}, {"+3", {}},          {"1.5", {}},        {"3x", {}},
        {"abc", {}},       {"", {}},   {"   ", {}},         {"1 2", {}},        {"99999999999999999999", {}}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseSiteCount(text), expected) << '"' << text << '"';
}

}  // namespace
}  // namespace obre::bookmarks
