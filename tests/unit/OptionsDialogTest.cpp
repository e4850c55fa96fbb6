// The options dialog: load steps, "Confirm", the single-instance lifecycle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "OptionsFixture.h"
#include "browser/Form1.h"
#include "options/SearchEngines.h"

namespace obre::options::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Splits at each CRLF. A trailing CRLF ends the last line without adding an empty one, so "1\r\n"
// gives ["1"] and "" gives nothing, while a lone "\r\n" gives one empty line. A final piece with
// no CRLF is kept as its own line.
std::vector<std::string> lines(const std::string& contents) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < contents.size()) {
        const auto end = contents.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(contents.substr(start));
            break;
        }
        out.push_back(contents.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// search.dat as "Confirm" writes it: the code, then "https://", a host and the
// service's path and query, then the suffix.
void expectSearchFile(const std::string& contents, int code, const std::string& pathAndQuery,
                      const std::string& suffix) {
    // Exactly three lines are required, so a file that still carries lines appended by a load
    // after those three fails here.
    const auto l = lines(contents);
    ASSERT_EQ(l.size(), 3u) << contents;
    EXPECT_EQ(l[0], std::to_string(code));
    // Dots, question marks and plus signs in the path are backslash-escaped first ("$&" is the
    // matched character), so "/bin/search?p=" becomes "/bin/search\?p=". The host is matched
    // loosely as lower-case letters, digits, dots and hyphens ending in a dot and a letters-only
    // part: the scheme, path and query are pinned, the exact host is not.
    const std::string escaped = std::regex_replace(pathAndQuery, std::regex(R"([?.+])"), R"(\$&)");
    const std::regex prefix("\"https://[a-z0-9.-]+\\.[a-z]+" + escaped + "\"");
    EXPECT_TRUE(std::regex_match(l[1], prefix)) << l[1];
    EXPECT_EQ(l[2], "\"" + suffix + "\"");
}

// Paths and queries that expectSearchFile requires after the host.
const std::string kGooglePath = "/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=";
const std::string kYahooPath = "/bin/search?p=";

// True when any search, start-page or history button is set, or when autoblock or maner is not
// zero.
bool anyOptionSelected(const Form2& d) {
    for (const auto* b : {&d.google, &d.Yahoo, &d.askjeeves, &d.lhp, &d.llow, &d.all, &d.per}) {
        if (b->value()) return true;
    }
    return d.autoblock.value() != 0 || d.maner.value() != 0;
}

class OptionsDialog : public OptionsFixture {};

TEST_F(OptionsDialog, LoadWithEveryFileMissingUsesDefaultsAndSavesThemBack) {
    auto& d = showOptions();
    EXPECT_EQ(d.caption(), "Options");
    EXPECT_EQ(d.startPageMode, 0);
    EXPECT_FALSE(d.historyMode.has_value());
    EXPECT_EQ(d.homePage, "http://");
    EXPECT_EQ(d.home.text(), "http://");
    EXPECT_EQ(d.searchEngine, 1);
    EXPECT_FALSE(d.autoBlockOn);
    EXPECT_FALSE(d.manualBlockOn);
    for (auto* box : d.siteBoxes()) EXPECT_EQ(box->text(), "http://");
    EXPECT_FALSE(anyOptionSelected(d));
    // Loading alone appended its "1" line to a search.dat that did not exist, so that line is all
    // it holds.
    EXPECT_EQ(t.readApp("search.dat"), "1\r\n");
    // Loading only reads the parental files; it creates none.
    EXPECT_TRUE(std::filesystem::is_empty(t.systemDir.path()));
    EXPECT_TRUE(t.host.messages.empty());

    d.confirm.click();
    EXPECT_EQ(t.readApp("data.dat"), "\"http://\"\r\n");
    expectSearchFile(t.readApp("search.dat"), 1, kGooglePath, "&btnG=Google+Search");
    EXPECT_EQ(t.readApp("startm.dat"), "\r\n");  // history mode still empty
    EXPECT_EQ(t.readApp("rm.dat"), "0\r\n");
    EXPECT_THAT(t.host.messages, ElementsAre(fakes::Message{"Options Saved!", 0, "Confirm"}));
}

// The first line of data.dat is the homepage, its comma kept; the first line of rm.dat gives
// startPageMode 2 and startm.dat gives historyMode 1.
TEST_F(OptionsDialog, LoadWithEveryFilePresentAndConfirmKeepsTheStoredValues) {
    t.writeApp("data.dat", "\"http://home.example.org/a,b\"\r\n\"http://seeded.example.com/\"\r\n");
    t.writeApp("search.dat", "2\r\n\"http://search.yahoo.com/bin/search?p=\"\r\n\"\"\r\n1\r\n");
    t.writeApp("startm.dat", "1\r\n");
    t.writeApp("rm.dat", "2\r\n\"1\"\r\n");
    t.writeSystem("psset1.dat", "\"true\"\r\n");
    t.writeSystem("psset2.dat", "\"true\"\r\n\"a.com\"\r\n\"b.net\"\r\n\"c.org\"\r\n\"d\"\r\n\"e\"\r\n\"f\"\r\n");

    auto& d = showOptions();
    EXPECT_EQ(d.homePage, "http://home.example.org/a,b");
    EXPECT_EQ(d.home.text(), "http://home.example.org/a,b");
    EXPECT_EQ(d.searchEngine, 2);
    EXPECT_EQ(d.historyMode, 1);
    EXPECT_EQ(d.startPageMode, 2);
    EXPECT_TRUE(d.autoBlockOn);
    EXPECT_TRUE(d.manualBlockOn);
    EXPECT_EQ(d.Text1.text(), "a.com");
    EXPECT_EQ(d.Text6.text(), "f");
    // The stored values live in the dialog state only: nothing is marked.
    EXPECT_FALSE(anyOptionSelected(d));
    // The four stored lines plus the one this load appended.
    EXPECT_EQ(lines(t.readApp("search.dat")).size(), 5u);

    // Confirm cuts data.dat and rm.dat down to their first line and rewrites search.dat as three
    // lines.
    d.confirm.click();
    EXPECT_EQ(t.readApp("data.dat"), "\"http://home.example.org/a,b\"\r\n");
    expectSearchFile(t.readApp("search.dat"), 2, kYahooPath, "");
    EXPECT_EQ(t.readApp("startm.dat"), "1\r\n");
    EXPECT_EQ(t.readApp("rm.dat"), "2\r\n");
    // Confirm hides the dialog but leaves it loaded.
    EXPECT_FALSE(t.program->isShown(d));
    EXPECT_EQ(t.program->loaded<Form2>(), &d);
}

// Each unusable value is skipped instead of failing the load: a quoted word where rm.dat should
// hold a number, an empty quoted string in startm.dat, a code too large for the engine field and
// an empty data.dat all leave the defaults of the first test.
TEST_F(OptionsDialog, UnreadableFieldsKeepTheirDefaults) {
    t.writeApp("rm.dat", "\"Launch\"\r\n");
    t.writeApp("startm.dat", "\"\"\r\n");
    t.writeApp("search.dat", "99999\r\n");  // too large for an engine code
    t.writeApp("data.dat", "");
    auto& d = showOptions();
    EXPECT_EQ(d.startPageMode, 0);
    EXPECT_FALSE(d.historyMode.has_value());
    EXPECT_EQ(d.searchEngine, 1);
    EXPECT_EQ(d.home.text(), "http://");
}

// Clicks set the buttons but write nothing until Confirm. Within one group the later click wins,
// so Google replaces Yahoo, and the emptied homepage box is saved as an empty quoted string.
TEST_F(OptionsDialog, ClicksStoreOnlyInTheDialogUntilConfirm) {
    auto& d = showOptions();
    const std::string searchBefore = t.readApp("search.dat");
    d.Yahoo.userClick();
    d.google.userClick();
    d.llow.userClick();
    d.per.userClick();
    d.home.setText("");
    EXPECT_EQ(t.readApp("search.dat"), searchBefore);
    EXPECT_FALSE(t.appExists("data.dat"));
    EXPECT_FALSE(t.appExists("rm.dat"));
    EXPECT_FALSE(t.appExists("startm.dat"));

    d.confirm.click();
    expectSearchFile(t.readApp("search.dat"), 1, kGooglePath, "&btnG=Google+Search");
    EXPECT_EQ(t.readApp("data.dat"), "\"\"\r\n");
    EXPECT_EQ(t.readApp("rm.dat"), "2\r\n");
    EXPECT_EQ(t.readApp("startm.dat"), "1\r\n");
}

// Member pointers let one loop drive every button. Each round shows the dialog, clicks one button,
// confirms and compares only the first line of the file that button feeds, so Ask's full three
// lines are checked after the loop.
TEST_F(OptionsDialog, EachButtonSavesItsValue) {
    struct Case {
        platform::OptionButton Form2::*button;
        const char* file;
        std::string firstLine;
    };
    const std::vector<Case> cases{
        {&Form2::askjeeves, "search.dat", "3"}, {&Form2::Yahoo, "search.dat", "2"},
        {&Form2::google, "search.dat", "1"},    {&Form2::lhp, "rm.dat", "1"},
        {&Form2::llow, "rm.dat", "2"},          {&Form2::per, "startm.dat", "1"},
        {&Form2::all, "startm.dat", "2"},
    };
    for (const auto& c : cases) {
        auto& d = showOptions();
        (d.*c.button).userClick();
        d.confirm.click();
        EXPECT_EQ(lines(t.readApp(c.file)).at(0), c.firstLine) << (d.*c.button).name();
    }
    auto& d = showOptions();
    d.askjeeves.userClick();
    d.confirm.click();
    expectSearchFile(t.readApp("search.dat"), 3, "/main/askjeeves.asp?ask=", "");
}

// A stored engine code of 0, 4 or -2 loads as it stands, but Confirm with no engine chosen leaves
// search.dat exactly as loaded (stored lines plus the load's appended "1"), while the other files
// are still written and success is reported. Each code gets its own TestProgram so no round sees
// an earlier one's files.
TEST_F(OptionsDialog, EngineCodeOutsideOneToThreeLeavesSearchFileAlone) {
    for (const std::string code : {"0", "4", "-2"}) {
        SCOPED_TRACE(code);
        fakes::TestProgram fresh;
        const std::string stored = code + "\r\n\"http://old.example.com/?q=\"\r\n\"&x\"\r\n";
        fresh.writeApp("search.dat", stored);
        fresh.program->showOptions();
        auto& d = *fresh.program->loaded<Form2>();
        EXPECT_EQ(d.searchEngine, std::stoi(code));
        d.home.setText("http://new.example.com/");
        d.confirm.click();
        EXPECT_EQ(fresh.readApp("search.dat"), stored + "1\r\n");
        EXPECT_EQ(fresh.readApp("data.dat"), "\"http://new.example.com/\"\r\n");
        EXPECT_TRUE(fresh.appExists("rm.dat"));
        EXPECT_TRUE(fresh.appExists("startm.dat"));
        EXPECT_EQ(fresh.host.messages.back().text, "Options Saved!");
    }
}

// Each of two show-and-close rounds appends "1\r\n". The appended lines do not change the engine
// the next load reads, which is still the first line's 3, and Confirm rewrites the file back to
// three lines.
TEST_F(OptionsDialog, EachLoadAppendsOneLineToSearchFile) {
    const std::string stored = "3\r\n\"http://www.ask.com/main/askjeeves.asp?ask=\"\r\n\"\"\r\n";
    t.writeApp("search.dat", stored);
    t.program->closeRequested(showOptions());
    t.program->closeRequested(showOptions());
    EXPECT_EQ(t.readApp("search.dat"), stored + "1\r\n1\r\n");

    auto& d = showOptions();
    EXPECT_EQ(d.searchEngine, 3);
    d.confirm.click();
    expectSearchFile(t.readApp("search.dat"), 3, "/main/askjeeves.asp?ask=", "");
}

// Search words go over an encrypted connection to every built-in service; a
// plain-http prefix stored earlier keeps being used as stored until the
// options are confirmed again, which writes the service's own prefix.
TEST_F(OptionsDialog, BuiltInServicesSearchOverHttpsAndAStoredHttpPrefixLastsUntilTheNextConfirm) {
    struct Case {
        platform::OptionButton Form2::*button;
        short code;
        std::string_view oldPrefix;
        std::string_view suffix;
    };
    const Case cases[] = {
        {&Form2::google, 1, "http://www.google.com/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=", "&btnG=Google+Search"},
        {&Form2::Yahoo, 2, "http://search.yahoo.com/bin/search?p=", ""},
        {&Form2::askjeeves, 3, "http://www.ask.com/main/askjeeves.asp?ask=", ""},
    };
    // Each engine runs in a fresh program: the first search uses the stored http prefix, with the
    // space sent as "+"; then the engine's button and Confirm store its built-in prefix, and the
    // window's next search uses that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fakes::TestProgram fresh;
        const std::string stored = std::to_string(c.code) + "\r\n\"" + std::string(c.oldPrefix) + "\"\r\n\"" +
                                   std::string(c.suffix) + "\"\r\n";
        fresh.writeApp("search.dat", stored);
        auto& w = fresh.program->openBrowserWindow();
        auto& web = fakes::TestProgram::web(w);
        w.Text1.setText("two words");
        w.go.click();
        EXPECT_EQ(web.navigated.back(), std::string(c.oldPrefix) + "two+words" + std::string(c.suffix));

        fresh.program->showOptions();
        auto& d = *fresh.program->loaded<Form2>();
        (d.*c.button).userClick();
        d.confirm.click();
        const auto engine = searchEngineByCode(c.code);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(engine->prefix.starts_with("https://")) << engine->prefix;
        // The same host and query, now over https.
        EXPECT_EQ(engine->prefix.substr(8), c.oldPrefix.substr(7));
        EXPECT_EQ(fresh.readApp("search.dat"), std::to_string(c.code) + "\r\n\"" + std::string(engine->prefix) +
                                                   "\"\r\n\"" + std::string(c.suffix) + "\"\r\n");
        w.Text1.setText("two words");
        w.go.click();
        EXPECT_EQ(web.navigated.back(), std::string(engine->prefix) + "two+words" + std::string(c.suffix));
    }
}

// Showing the hidden dialog again reuses the same object without a fresh load. Typed text and
// clicked buttons survive, the changed data.dat is not read, and search.dat gains no line.
TEST_F(OptionsDialog, HiddenDialogKeepsItsStateAndDoesNotLoadAgain) {
    auto& d = showOptions();
    d.home.setText("http://typed.example.com/");
    d.Yahoo.userClick();
    d.llow.userClick();
    d.confirm.click();
    ASSERT_FALSE(t.program->isShown(d));
    ASSERT_EQ(t.host.hiddenForms.back(), &d);

    t.writeApp("data.dat", "\"http://changed.example.com/\"\r\n");
    const std::string searchBefore = t.readApp("search.dat");
    auto& again = showOptions();
    EXPECT_EQ(&again, &d);
    EXPECT_TRUE(t.program->isShown(d));
    EXPECT_EQ(timesCreated("Form2"), 1u);
    EXPECT_EQ(d.home.text(), "http://typed.example.com/");
    EXPECT_TRUE(d.Yahoo.value());
    EXPECT_TRUE(d.llow.value());
    EXPECT_EQ(d.searchEngine, 2);
    EXPECT_EQ(d.startPageMode, 2);
    EXPECT_EQ(t.readApp("search.dat"), searchBefore);
}

// The close box unloads the dialog and drops what was typed and clicked; the next show creates a
// second instance that reads the files again.
TEST_F(OptionsDialog, CloseBoxUnloadsAndTheNextOpeningLoadsAfresh) {
    t.writeApp("data.dat", "\"http://stored.example.com/\"\r\n");
    auto& d = showOptions();
    d.home.setText("http://typed.example.com/");
    d.Yahoo.userClick();
    t.program->closeRequested(d);
    EXPECT_EQ(t.program->loaded<Form2>(), nullptr);

    auto& fresh = showOptions();
    EXPECT_EQ(timesCreated("Form2"), 2u);
    EXPECT_EQ(fresh.home.text(), "http://stored.example.com/");
    EXPECT_EQ(fresh.searchEngine, 1);
    EXPECT_FALSE(fresh.Yahoo.value());
}

// Options in either window shows the one loaded dialog, three shows in all, without reloading over
// the typed text and without hiding either browser window.
TEST_F(OptionsDialog, OptionsButtonInTwoWindowsShowsOneDialog) {
    auto& first = t.openWindow();
    auto& second = t.openWindow();
    first.options.click();
    auto* dialog = t.program->loaded<Form2>();
    ASSERT_NE(dialog, nullptr);
    dialog->home.setText("http://typed.example.com/");
    second.options.click();
    first.options.click();
    EXPECT_EQ(t.program->loaded<Form2>(), dialog);
    EXPECT_EQ(timesCreated("Form2"), 1u);
    EXPECT_EQ(std::count(t.host.shownForms.begin(), t.host.shownForms.end(), dialog), 3);
    EXPECT_EQ(dialog->home.text(), "http://typed.example.com/");
    EXPECT_TRUE(t.program->isShown(first));
    EXPECT_TRUE(t.program->isShown(second));
}

// With no engine stored, a search reports the failure and then opens the options dialog.
TEST_F(OptionsDialog, FailedSearchOpensTheDialog) {
    auto& window = t.openWindow();
    window.Text1.setText("two words");
    window.go.click();
    EXPECT_EQ(t.host.messages.at(0), (fakes::Message{"Please select a search engine.", 0, "Search Failure"}));
    auto* dialog = t.program->loaded<Form2>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(t.program->isShown(*dialog));
}

// The saved choice reaches an already open window at once: its next search uses Yahoo's https
// prefix with the space as "+", any lower-case host allowed.
TEST_F(OptionsDialog, SavedEngineIsUsedByTheNextSearch) {
    auto& window = t.openWindow();
    auto& d = showOptions();
    d.Yahoo.userClick();
    d.confirm.click();
    window.Text1.setText("obre browser");
    window.go.click();
    EXPECT_THAT(fakes::TestProgram::web(window).navigated.back(),
                ::testing::MatchesRegex("https://[a-z.]+/bin/search\\?p=obre\\+browser"));
}

// A double quote in the homepage stops Confirm before any file is written: a critical message
// names it, data.dat keeps the stored homepage, search.dat keeps what the load left, the clicked
// history button creates no startm.dat, and the dialog stays shown.
TEST_F(OptionsDialog, HomepageHoldingADoubleQuoteIsRefused) {
    t.writeApp("data.dat", "\"http://stored.example.com/\"\r\n");
    auto& d = showOptions();
    const std::string searchBefore = t.readApp("search.dat");
    d.home.setText("http://a.example.com/\"b\"");
    d.per.userClick();
    d.confirm.click();

    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_THAT(t.host.messages[0].text, HasSubstr("double quote"));
    EXPECT_EQ(t.host.messages[0].style, platform::vbCritical);
    EXPECT_EQ(t.readApp("data.dat"), "\"http://stored.example.com/\"\r\n");
    EXPECT_EQ(t.readApp("search.dat"), searchBefore);
    EXPECT_FALSE(t.appExists("startm.dat"));
    EXPECT_FALSE(t.appExists("rm.dat"));
    EXPECT_TRUE(t.program->isShown(d));
}

// With a file in place of the program folder, every write fails with "Not a directory". The four
// failures come in one critical message titled Confirm, no "Options Saved!" follows, and the
// dialog stays shown.
TEST_F(OptionsDialog, FailedWriteIsReportedAndNoSuccessFollows) {
    auto& d = showOptions();
    replaceFolderByFile(t.appDir.path());
    d.confirm.click();

    ASSERT_EQ(t.host.messages.size(), 1u);
    const auto& report = t.host.messages[0];
    EXPECT_EQ(report.style, platform::vbCritical);
    EXPECT_EQ(report.title, "Confirm");
    for (const char* file : {"data.dat", "search.dat", "startm.dat", "rm.dat"}) {
        EXPECT_THAT(report.text, HasSubstr("Could not write " + t.app(file).string() + ": Not a directory"));
    }
    EXPECT_TRUE(t.program->isShown(d));
}

// Run unprivileged against a locked program folder, Confirm reports "Permission denied" for
// data.dat and the dialog stays shown.
TEST_F(OptionsDialog, ReadOnlyProgramFolderIsReported) {
    auto& d = showOptions();
    fakes::lockAgainstUnprivileged(t.appDir.path());
    EXPECT_TRUE(fakes::runUnprivileged([&] {
        d.confirm.click();
        ASSERT_EQ(t.host.messages.size(), 1u);
        EXPECT_THAT(t.host.messages[0].text,
                    HasSubstr("Could not write " + t.app("data.dat").string() + ": Permission denied"));
        EXPECT_TRUE(t.program->isShown(d));
    }));
}

}  // namespace
}  // namespace obre::options::testing
