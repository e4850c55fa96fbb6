/*
 * Drives the category-entry windows the way a person would and checks both what they show and the
 * .dat files they leave in the program folder. "Create" on the creation window opens adder for a
 * new category, and "Add on" opens adder2 to extend an existing one. Both collect sites with one
 * button that reads "Next" until the wanted count is reached, and both write the file only when
 * that last click finishes the entry. readBack parses a file with the program's own reader so
 * tests compare headers and sites, while readCategory compares exact bytes where the layout
 * matters. Parameterised suites check that every refused request writes nothing and leaves the
 * creation window up.
 */
#include "unit/BookmarkFixture.h"

#include "bookmarks/Messages.h"
#include "settings/StoredPassword.h"

namespace obre::bookmarks::testing {
namespace {

using EntryTest = BookmarkTest;

// The header of a category file read back, and its sites.
struct Stored {
    // Count and password as the reader parsed them from the first line.
    Header header;
    // The sites that follow the header, in file order.
    std::vector<Site> sites;
};
// Reads a category back with the same CategoryReader the program uses, so a test checks what a
// later search would see rather than the raw bytes.
Stored readBack(const fakes::TestProgram& t, const std::string& category) {
    auto reader = CategoryReader::open(*categoryFile(settings::Folder(t.appDir.path()), category));
    // A count of -999 cannot come from a real file, so a failed open shows up as a clear mismatch
    // in the test instead of a null dereference.
    if (!reader) return {{-999, "(no category)"}, {}};
    auto header = reader->header();
    // The header is taken before remainingSites, so the returned sites are only those that follow
    // it.
    return {header, reader->remainingSites()};
}

const std::vector<Site> kThree{{"news", "http://news.example/"}, {"a, b", "http://x.org/?q=1,2"}, {"", "http://"}};

TEST_F(EntryTest, CreateWithThreeSites) {
    auto& creation = toCreation("mine", "Secret", "3");
    // Command1 is "Create", which hides the creation window and opens adder for a new category.
    creation.Command1.click();
    EXPECT_FALSE(program().isShown(creation));
    auto& entry = the<adder>();
    EXPECT_TRUE(program().isShown(entry));
    EXPECT_EQ(entry.caption(), "Adding Sites");
    EXPECT_EQ(entry.Label1(0).caption(), "Site Label:");
    EXPECT_EQ(entry.Label1(1).caption(), "Site URL:");
    EXPECT_EQ(entry.res.text(), "http://");
    // qn counts the sites entered so far and starts at 0.
    EXPECT_EQ(entry.qn.text(), "0");

    for (std::size_t i = 0; i < kThree.size(); ++i) {
        EXPECT_EQ(entry.Command1.caption(), "Next");
        entry.us.setText(kThree[i].label);
        entry.res.setText(kThree[i].address);
        entry.Command1.click();
        EXPECT_EQ(entry.qn.text(), std::to_string(i + 1));
        EXPECT_EQ(entry.us.text(), "");
        EXPECT_EQ(entry.res.text(), "http://");
    }
    // After the third site the counter equals the wanted 3, so the same button now reads "Exit".
    EXPECT_EQ(entry.Command1.caption(), "Exit");
    EXPECT_FALSE(t.appExists("mine.dat"));  // written once, when the entry finishes

    entry.Command1.click();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Done!"});
    // Finishing unloads adder, so a later entry gets a fresh window.
    EXPECT_EQ(loaded<adder>(), nullptr);
    const auto stored = readBack(t, "mine");
    EXPECT_EQ(stored.header.count, 3);
    EXPECT_EQ(stored.sites, kThree);
    // The password is stored as a hash. It matches "Secret" but not "secret", and the clear text
    // appears nowhere in the file.
    EXPECT_TRUE(settings::isPasswordHash(stored.header.password));
    EXPECT_TRUE(settings::passwordMatches(stored.header.password, "Secret"));
    EXPECT_FALSE(settings::passwordMatches(stored.header.password, "secret"));
    EXPECT_EQ(t.readApp("mine.dat").find("Secret"), std::string::npos);
}

TEST_F(EntryTest, CreateWithNoSitesFinishesAtTheFirstClick) {
    // With 0 sites wanted, the counter already equals the number, so the first click finishes even
    // though the button still reads "Next".
    toCreation("empty", "", "0").Command1.click();
    auto& entry = the<adder>();
    EXPECT_EQ(entry.Command1.caption(), "Next");
    entry.Command1.click();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Done!"});
    const auto contents = t.readApp("empty.dat");
    // The file is a single header line: a count of 0, a quoted password hash and a CRLF.
    ASSERT_TRUE(contents.starts_with("0,\"") && contents.ends_with("\"\r\n")) << contents;
    EXPECT_EQ(contents.find("\r\n"), contents.size() - 2);  // the header alone
    // An empty password is hashed too, and only an empty password matches it.
    EXPECT_TRUE(settings::passwordMatches(readBack(t, "empty").header.password, ""));
}

TEST_F(EntryTest, CreateOnAnExistingNameAppendsABlockThatTheNextAdditionDrops) {
    // Creating on a name that already exists appends a second header-and-sites block after the
    // first rather than replacing it.
    createCategory("mine", "first", {{"a", "http://a.com/"}});
    const auto firstBlock = t.readApp("mine.dat");
    createCategory("mine", "second", {{"b", "http://b.com/"}, {"c", "http://c.com/"}});
    const auto both = t.readApp("mine.dat");
    ASSERT_TRUE(both.starts_with(firstBlock));
    // The appended block starts with its own count of 2 and a hashed password.
    EXPECT_TRUE(both.substr(firstBlock.size()).starts_with("2,\"$argon2id$"));
    EXPECT_EQ(readBack(t, "mine").sites, (std::vector<Site>{{"a", "http://a.com/"}}));

    // Readers see the first block only, under its password.
    t.host.messages.clear();
    // The addition checks the first block's password and rewrites the file as one block: 1 old
    // site plus 1 new gives a count of 2. The second block's site "b" is dropped.
    addSites("mine", "first", {{"d", "http://d.com/"}});
    // "File copied" is the message that ends a successful addition.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"File copied"});
    const auto stored = readBack(t, "mine");
    EXPECT_EQ(stored.header.count, 2);
    EXPECT_EQ(stored.sites, (std::vector<Site>{{"a", "http://a.com/"}, {"d", "http://d.com/"}}));
    EXPECT_EQ(t.readApp("mine.dat").find("http://b.com/"), std::string::npos);
}

TEST_F(EntryTest, AddTwoToACategoryOfThree) {
    const auto hash = settings::hashPassword("pw");
    // The file is built by hand with recordLine and siteLine, so the addition reads a file it did
    // not write itself.
    std::string contents = "3," + settings::recordLine({settings::Field::text(hash)}) + "\r\n";
    for (const auto& site : kThree) contents += siteLine(site) + "\r\n";
    writeCategory("mine", contents);

    auto& creation = toCreation("mine", "pw", "2");
    creation.add.click();
    auto& entry = the<adder2>();
    EXPECT_FALSE(program().isShown(creation));
    // adder2's third label differs from adder's ("Site's URL:" against "Site URL:"), which tells
    // the two windows apart.
    EXPECT_EQ(entry.Label1(2).caption(), "Site's URL:");
    // adder2 takes the old count and the stored hash from the header before any site is entered.
    EXPECT_EQ(entry.oldCount, 3);
    EXPECT_EQ(entry.categoryPassword, hash);
    enterSites(entry, {{"four", "http://4.com/"}, {"five", "http://5.com/"}});

    EXPECT_EQ(messageTexts(), std::vector<std::string>{"File copied"});
    EXPECT_EQ(loaded<adder2>(), nullptr);
    auto expected = kThree;
    expected.push_back({"four", "http://4.com/"});
    expected.push_back({"five", "http://5.com/"});
    const auto stored = readBack(t, "mine");
    // 3 sites already held plus 2 entered gives 5.
    EXPECT_EQ(stored.header.count, 5);
    EXPECT_EQ(stored.header.password, hash);  // the stored hash, copied unchanged
    EXPECT_EQ(stored.sites, expected);
}

TEST_F(EntryTest, AddingNoSitesRewritesTheCategoryUnchanged) {
    // A two-site category whose password is kept in the clear, as an older version wrote it.
    const std::string contents = "2,\"older\"\r\n\"a\",\"u\"\r\n\"b\",\"v\"\r\n";
    writeCategory("mine", contents);
    addSites("mine", "older", {});  // a password an older version kept in the clear
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"File copied"});
    // The byte-for-byte match shows that an empty addition rewrites the file with the clear-text
    // password and the exact line ends unchanged.
    EXPECT_EQ(readCategory("mine"), contents);
}

// The header claims 3 sites but only one site line follows. The addition counts the lines actually
// held, so 1 held plus 1 added writes a count of 2.
TEST_F(EntryTest, AdditionToAShortFileCountsTheLinesItHolds) {
    writeCategory("mine", "3,\"pw\"\r\n\"a\",\"u\"\r\n");
    addSites("mine", "pw", {{"b", "v"}});
    EXPECT_EQ(readCategory("mine"), "2,\"pw\"\r\n\"a\",\"u\"\r\n\"b\",\"v\"\r\n");
}

TEST_F(EntryTest, WrongPasswordWhenAddingEndsTheProgramAndWritesNothing) {
    // One site under a hashed "pw". The test then types "PW", which differs only in case.
    writeCategory("mine", "1,\"" + settings::hashPassword("pw") + "\"\r\n\"a\",\"u\"\r\n");
    auto& creation = toCreation("mine", "PW", "1");
    const auto before = appFiles();
    creation.add.click();
    // A wrong password on "Add on" shows one message with style 0 and the title "OBRE". The
    // message reads "Invalid password" in lower case, unlike the launcher's "Invalid Password".
    EXPECT_EQ(t.host.messages, (std::vector<fakes::Message>{{"Invalid password", 0, "OBRE"}}));
    EXPECT_TRUE(program().ended());
    EXPECT_EQ(t.host.quits, 1);
    // Neither the category nor any other file in the folder changed.
    EXPECT_EQ(appFiles(), before);
    // With no end.dat, no window ran its closing steps before the program ended.
    EXPECT_FALSE(t.appExists("end.dat"));
}

// One refused request. name becomes the gtest parameter name, so it may hold only letters, digits
// and underscores.
struct Refusal {
    const char* name;
    std::string category;
    std::string password;
    std::string number;
    std::string message;
};

// Presses "Create" or "Add on" and checks that the request was refused.
class EntryRefusal : public BookmarkTest, public ::testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override {
        BookmarkTest::SetUp();
        // "full" holds three sites under "pw". Its count of 3 is what the add-on-only total-limit
        // case adds to.
        writeCategory("full", "3,\"pw\"\r\n\"a\",\"u\"\r\n\"b\",\"v\"\r\n\"c\",\"w\"\r\n");
        // "broken" holds only a line break, so it has no header to read.
        writeCategory("broken", "\r\n");
    }
    // Clicks "Add on" or "Create" for the current case and expects exactly that case's message, no
    // file change, no entry window loaded, the creation window still shown and the program still
    // running.
    void expectRefused(bool addOn) {
        const auto& c = GetParam();
        auto& creation = toCreation(c.category, c.password, c.number);
        // The snapshot is taken after toCreation, so the launcher's own writes to gen.twk and
        // temp.twk are not counted against the refusal.
        const auto before = appFiles();
        // Cleared so that only the click's own message is compared.
        t.host.messages.clear();
        (addOn ? creation.add : creation.Command1).click();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(appFiles(), before);
        EXPECT_EQ(loaded<adder>(), nullptr);
        EXPECT_EQ(loaded<adder2>(), nullptr);
        EXPECT_TRUE(program().isShown(creation));
        EXPECT_FALSE(program().ended());
    }
};

// Two empty subclasses give each button its own suite, so the shared cases run for both while each
// button also gets cases of its own.
class CreateRefused : public EntryRefusal {};
class AddOnRefused : public EntryRefusal {};

TEST_P(CreateRefused, WritesNothing) { expectRefused(false); }
TEST_P(AddOnRefused, WritesNothing) { expectRefused(true); }

// Both buttons refuse these: a name that is empty, "." or "..", holds a path separator, a control
// character or a quote, or names one of the program's own files, and a count that is empty,
// negative, fractional, not a number or 32768.
const std::vector<Refusal> kRefusedByBoth{
    {"empty_name", "", "pw", "1", kBadCategoryName},
    {"dot", ".", "pw", "1", kBadCategoryName},
    {"dot_dot", "..", "pw", "1", kBadCategoryName},
    {"path_separator", "../full", "pw", "1", kBadCategoryName},
    {"backslash", "a\\b", "pw", "1", kBadCategoryName},
    {"control_character", "tab\tname", "pw", "1", kBadCategoryName},
    {"quote_in_name", "my \"best\"", "pw", "1", kQuoteInCategoryName},
    {"hand_off_file", "url", "pw", "1", refusedCategoryName("url")},
    {"splash_marker_file", "load", "pw", "1", refusedCategoryName("load")},
    {"homepage_file", "data", "pw", "0", refusedCategoryName("data")},
    {"number_empty", "full", "pw", "", kBadSiteCount},
    {"number_negative", "full", "pw", "-1", kBadSiteCount},
    {"number_fraction", "full", "pw", "1.5", kBadSiteCount},
    {"number_words", "full", "pw", "two", kBadSiteCount},
    {"number_beyond_header", "full", "pw", "32768", kBadSiteCount}};

// Names each instantiated test after its case, e.g. CreateRefused/WritesNothing/dot_dot.
auto refusalName = [](const auto& p) { return std::string(p.param.name); };

INSTANTIATE_TEST_SUITE_P(Bookmarks, CreateRefused, ::testing::ValuesIn(kRefusedByBoth), refusalName);
INSTANTIATE_TEST_SUITE_P(Bookmarks, AddOnRefused, ::testing::ValuesIn(kRefusedByBoth), refusalName);
// The new password is stored; a password typed to add sites is only compared.
INSTANTIATE_TEST_SUITE_P(NewCategory, CreateRefused,
                         ::testing::Values(Refusal{"quote_in_password", "new", "p\"w", "1", kQuoteInPassword}),
                         refusalName);
// Refused only when adding: a missing file, a header that cannot be read, and a total too large.
// That last case adds 3 held to 32765 wanted, which gives 32768, and its message carries the held
// count of 3.
INSTANTIATE_TEST_SUITE_P(
    Addition, AddOnRefused,
    ::testing::Values(Refusal{"missing_category", "nothere", "pw", "1", kCategoryNotFound},
                      Refusal{"unreadable_header", "broken", "pw", "1", kCategoryNotFound},
                      Refusal{"total_beyond_header", "full", "pw", "32765", tooManySites(3)}),
    refusalName);

// The other side of the limit: 3 held plus 32764 wanted is 32767, which opens adder2 with no
// message.
TEST_F(EntryTest, TheLargestTotalThatFitsIsAccepted) {
    writeCategory("full", "3,\"pw\"\r\n\"a\",\"u\"\r\n\"b\",\"v\"\r\n\"c\",\"w\"\r\n");
    toCreation("full", "pw", "32764").add.click();
    ASSERT_NE(loaded<adder2>(), nullptr);
    EXPECT_EQ(loaded<adder2>()->sitesWanted, 32764);
    EXPECT_TRUE(t.host.messages.empty());
}

TEST_F(EntryTest, ASiteWithADoubleQuoteIsRefusedAndCanBeCorrected) {
    toCreation("mine", "pw", "1").Command1.click();
    auto& entry = the<adder>();
    // A double quote in the label is refused first, with kQuoteInLabel.
    entry.us.setText("say \"hi\"");
    entry.Command1.click();
    entry.us.setText("hi");
    // With the label corrected, a quote in the address is refused next, with kQuoteInAddress.
    entry.res.setText("http://a.com/\"x");
    entry.Command1.click();
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kQuoteInLabel, kQuoteInAddress}));
    // Neither refused click counted a site.
    EXPECT_EQ(entry.qn.text(), "0");
    EXPECT_EQ(entry.us.text(), "hi");  // the boxes keep what was typed

    entry.res.setText("http://a.com/x");
    // The first click stores the corrected site. The second click finishes, because only 1 site
    // was wanted.
    entry.Command1.click();
    entry.Command1.click();
    EXPECT_EQ(readBack(t, "mine").sites, (std::vector<Site>{{"hi", "http://a.com/x"}}));
}

// Entries do not carry state into one another. A second category starts with its counter at 0 and
// "Next" on the button, and later additions append in order without touching the other category.
TEST_F(EntryTest, EachEntryStartsAfresh) {
    createCategory("one", "pw", kThree);
    t.host.messages.clear();

    auto& creation = toCreation("two", "pw", "1");
    EXPECT_TRUE(program().isShown(creation));
    creation.Command1.click();
    auto& entry = the<adder>();
    // Still 0 after a finished three-site entry, so the counter is not left over from it.
    EXPECT_EQ(entry.qn.text(), "0");
    EXPECT_EQ(entry.Command1.caption(), "Next");
    enterSites(entry, {{"x", "http://x.com/"}});
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Done!"});
    EXPECT_EQ(readBack(t, "two").header.count, 1);
    EXPECT_EQ(readBack(t, "two").sites, (std::vector<Site>{{"x", "http://x.com/"}}));

    // And an addition after it, then another.
    addSites("two", "pw", {{"y", "http://y.com/"}});
    addSites("two", "pw", {{"z", "http://z.com/"}});
    EXPECT_EQ(readBack(t, "two").sites,
              (std::vector<Site>{{"x", "http://x.com/"}, {"y", "http://y.com/"}, {"z", "http://z.com/"}}));
    // The first category keeps its three sites after all the entries on the second.
    EXPECT_EQ(readBack(t, "one").sites, kThree);
}

TEST_F(EntryTest, TheNumberIsFixedWhenTheEntryOpens) {
    auto& creation = toCreation("mine", "pw", "1");
    creation.Command1.click();
    // The number is read when "Create" is clicked. Changing the box afterwards does not change the
    // count.
    creation.no.setText("5");
    enterSites(the<adder>(), {{"a", "http://a.com/"}});
    // Only the one site wanted when the entry opened was written, not the 5 typed later.
    EXPECT_EQ(readBack(t, "mine").header.count, 1);
}

TEST_F(EntryTest, TypingIntoTheCounterBoxPutsTheCountBack) {
    toCreation("mine", "pw", "2").Command1.click();
    auto& entry = the<adder>();
    entry.us.setText("a");
    entry.Command1.click();
    // Text typed into the counter box is replaced by the current count: after one site, "7" turns
    // back into "1".
    entry.qn.setText("7");
    EXPECT_EQ(entry.qn.text(), "1");
    // The button still reads "Next", since only 1 of the 2 sites was entered.
    EXPECT_EQ(entry.Command1.caption(), "Next");
}

TEST_F(EntryTest, ClosingAnEntryWindowEarlyKeepsTheCategoryConsistent) {
    // A new category closed after one of three sites: nothing is written.
    toCreation("new", "pw", "3").Command1.click();
    auto& entry = the<adder>();
    entry.us.setText("a");
    entry.Command1.click();
    // Closing adder after one of three sites writes no file for the new category.
    program().closeRequested(entry);
    EXPECT_FALSE(t.appExists("new.dat"));

    // An addition closed before its last site leaves the category as it was.
    const std::string contents = "1,\"pw\"\r\n\"a\",\"u\"\r\n";
    writeCategory("old", contents);
    toCreation("old", "pw", "2").add.click();
    auto& addition = the<adder2>();
    addition.us.setText("b");
    addition.Command1.click();
    // Closing adder2 before its last site leaves the file byte-for-byte as it was, because the
    // write happens only when the entry finishes.
    program().closeRequested(addition);
    EXPECT_EQ(readCategory("old"), contents);

    // The next entry starts from the beginning.
    t.host.messages.clear();
    // The same name now gets a normal one-site entry, with "Done!" and only the new site stored.
    createCategory("new", "pw", {{"x", "http://x.com/"}});
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Done!"});
    EXPECT_EQ(readBack(t, "new").sites, (std::vector<Site>{{"x", "http://x.com/"}}));
}

TEST_F(EntryTest, EntryNeedsTheLauncherForItsCategory) {
    auto& creation = toCreation("mine", "pw", "1");
    // Closes the launcher, whose name box holds the category, before "Create" is clicked.
    program().closeRequested(the<main>());
    creation.Command1.click();
    // Without the launcher the entry cannot learn its category, so it reports kLauncherClosed,
    // opens nothing and writes nothing.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kLauncherClosed});
    EXPECT_EQ(loaded<adder>(), nullptr);
    EXPECT_FALSE(t.appExists("mine.dat"));
}

}  // namespace
}  // namespace obre::bookmarks::testing
