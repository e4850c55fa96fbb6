/*
 * Tests the launcher window, main. A fresh load adds a line to gen.twk, shows the line count as
 * the counter and empties temp.twk. Showing the launcher again while it is loaded changes nothing.
 * The search button checks the typed password against the category's first line, which holds
 * either a hash or an older clear-text password. On success it writes the quoted category name to
 * temp.twk and shows the searcher, which reads the name back from there. "Edit/ create new
 * catergory" needs no password, and the update check ends the program at once.
 */
#include "unit/BookmarkFixture.h"

#include "bookmarks/Messages.h"
#include "settings/Files.h"
#include "settings/StoredPassword.h"

namespace obre::bookmarks::testing {
namespace {

using LauncherTest = BookmarkTest;

TEST_F(LauncherTest, FirstLoadCountsAndSetsUpItsBoxes) {
    // Something left over in temp.twk, which the first load must empty.
    t.writeApp("temp.twk", "\"left over\"\r\n");
    auto& launcher = openLauncher();

    EXPECT_EQ(launcher.caption(), "Launcher");
    EXPECT_TRUE(program().isShown(launcher));
    EXPECT_EQ(launcher.Label4.caption(), "Counter: 1");
    EXPECT_EQ(launcher.Label3.caption(), "Version 3.0");
    EXPECT_EQ(launcher.Text1.text(), "default");
    EXPECT_EQ(launcher.Text2.text(), "");
    EXPECT_EQ(launcher.Text2.passwordChar, '*');
    // One CRLF line per fresh load. The counter shows the number of lines, so one line gives
    // "Counter: 1".
    EXPECT_EQ(t.readApp("gen.twk"), "\r\n");
    EXPECT_EQ(t.readApp("temp.twk"), "");

    launcher.Label3.setCaption("");
    // Clicking the version label puts its caption back without a message.
    launcher.Label3.click();
    EXPECT_EQ(launcher.Label3.caption(), "Version 3.0");
    EXPECT_TRUE(t.host.messages.empty());
}

TEST_F(LauncherTest, ShownFromTwoWindowsIsOneLauncherAndOnlyAFreshLoadCounts) {
    auto& second = t.openWindow();
    auto& launcher = openLauncher();
    // Both browser windows share one launcher.
    EXPECT_EQ(&openLauncher(&second), &launcher);
    EXPECT_EQ(launcher.Label4.caption(), "Counter: 1");

    // Hidden by "Edit/ create new catergory", shown again as it was.
    launcher.Text1.setText("typed");
    launcher.Command2.click();
    EXPECT_FALSE(program().isShown(launcher));
    // Written while the launcher is hidden, to show that showing it again does not empty temp.twk.
    t.writeApp("temp.twk", "\"kept\"\r\n");
    EXPECT_EQ(&openLauncher(), &launcher);
    EXPECT_TRUE(program().isShown(launcher));
    EXPECT_EQ(launcher.Label4.caption(), "Counter: 1");
    EXPECT_EQ(launcher.Text1.text(), "typed");
    EXPECT_EQ(t.readApp("temp.twk"), "\"kept\"\r\n");
    EXPECT_EQ(t.readApp("gen.twk"), "\r\n");

    // Closed with its close box: the next opening loads it afresh.
    program().closeRequested(launcher);
    EXPECT_EQ(loaded<main>(), nullptr);
    auto& again = openLauncher(&second);
    EXPECT_EQ(again.Label4.caption(), "Counter: 2");
    EXPECT_EQ(again.Text1.text(), "default");
    EXPECT_EQ(t.readApp("gen.twk"), "\r\n\r\n");
    EXPECT_EQ(t.readApp("temp.twk"), "");
}

struct PasswordCase {
    const char* name;
    std::string password;  // the category's password
    // False writes the password unhashed, as an older version kept it.
    bool hashed;           // stored as a hash, or in the clear by an older version
    std::string typed;
    bool accepted;
};

class LauncherPassword : public BookmarkTest, public ::testing::WithParamInterface<PasswordCase> {};

// When the password is accepted there is no message, temp.twk holds the quoted category name, the
// searcher is shown and the launcher is hidden. When it is refused there is one "Invalid Password"
// message, temp.twk stays empty, no searcher is loaded and the launcher stays up.
TEST_P(LauncherPassword, SearchesOnlyWithTheRightPassword) {
    const auto& c = GetParam();
    const auto stored = c.hashed ? settings::hashPassword(c.password) : c.password;
    writeCategory("mine", "1,\"" + stored + "\"\r\n\"a\",\"http://a.com/\"\r\n");
    auto& launcher = openLauncher();
    launcher.Text1.setText("mine");
    launcher.Text2.setText(c.typed);
    launcher.Command1.click();

    if (c.accepted) {
        EXPECT_TRUE(t.host.messages.empty());
        EXPECT_EQ(t.readApp("temp.twk"), "\"mine\"\r\n");
        ASSERT_NE(loaded<searcher>(), nullptr);
        EXPECT_TRUE(program().isShown(the<searcher>()));
        EXPECT_FALSE(program().isShown(launcher));
    } else {
        EXPECT_EQ(t.host.messages, (std::vector<fakes::Message>{{"Invalid Password", 0, "OBRE"}}));
        EXPECT_EQ(t.readApp("temp.twk"), "");
        EXPECT_EQ(loaded<searcher>(), nullptr);
        EXPECT_TRUE(program().isShown(launcher));
    }
}

// Only an exact match is accepted: case and a trailing space matter, an empty password works when
// hashed, and older clear-text passwords are compared exactly too.
INSTANTIATE_TEST_SUITE_P(
    Bookmarks, LauncherPassword,
    ::testing::Values(PasswordCase{"right", "Secret", true, "Secret", true},
                      PasswordCase{"wrong_case", "Secret", true, "secret", false},
                      PasswordCase{"trailing_space", "Secret", true, "Secret ", false},
                      PasswordCase{"empty_password", "", true, "", true},
                      PasswordCase{"older_plain_password", "Secret", false, "Secret", true},
                      PasswordCase{"older_plain_password_wrong_case", "Secret", false, "SECRET", false}),
    [](const auto& p) { return std::string(p.param.name); });

// Each wrong attempt gives its own message and leaves the launcher usable, so the third attempt,
// with the right password, opens the searcher.
TEST_F(LauncherTest, WrongPasswordMayBeCorrected) {
    writeCategory("mine", "0,\"" + settings::hashPassword("pw") + "\"\r\n");
    auto& launcher = openLauncher();
    launcher.Text1.setText("mine");
    launcher.Text2.setText("PW");
    launcher.Command1.click();
    launcher.Command1.click();
    launcher.Text2.setText("pw");
    launcher.Command1.click();
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Invalid Password", "Invalid Password"}));
    EXPECT_NE(loaded<searcher>(), nullptr);
}

TEST_F(LauncherTest, RefusedSearchesWriteNothing) {
    struct Case {
        std::string category;
        std::string message;
    };
    // Each refused name paired with its message: a missing category, unusable names, a quote in
    // the name, and two names of the program's own files.
    const std::vector<Case> cases{{"nothere", kCategoryNotFound},   {"", kBadCategoryName},
                                  {".", kBadCategoryName},          {"..", kBadCategoryName},
                                  {"../mine", kBadCategoryName},    {"a\\b", kBadCategoryName},
                                  {"bell\a", kBadCategoryName},     {"say \"hi\"", kQuoteInCategoryName},
                                  {"url", refusedCategoryName("url")}, {"end", refusedCategoryName("end")}};
    // The hand-off and the last page as they may stand: never read as a category.
    t.writeApp("url.dat", "\"http://handed.example/\"\r\n");
    // end.dat holds a line that looks like a valid header, so the refusal comes from the name
    // itself and not from a failed parse.
    t.writeApp("end.dat", "3,\"\"\r\n");
    auto& launcher = openLauncher();
    // The snapshot comes after the launcher has loaded, so its gen.twk and temp.twk writes are not
    // counted.
    const auto before = appFiles();
    for (const auto& c : cases) {
        t.host.messages.clear();
        launcher.Text1.setText(c.category);
        launcher.Text2.setText("");
        launcher.Command1.click();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message}) << c.category;
    }
    EXPECT_EQ(appFiles(), before);
    EXPECT_EQ(loaded<searcher>(), nullptr);
    EXPECT_TRUE(program().isShown(launcher));
}

TEST_F(LauncherTest, EditNeedsNoPasswordAndShowsTheCreationWindow) {
    auto& launcher = openLauncher();
    t.writeApp("temp.twk", "\"x\"\r\n");
    launcher.Text2.setText("anything");
    // The typed password is ignored. The click empties temp.twk, hides the launcher and shows the
    // creation window without a message.
    launcher.Command2.click();
    EXPECT_EQ(t.readApp("temp.twk"), "");
    EXPECT_FALSE(program().isShown(launcher));
    ASSERT_NE(loaded<create>(), nullptr);
    EXPECT_TRUE(program().isShown(the<create>()));
    EXPECT_EQ(loaded<create>()->caption(), "Create Sites List");
    EXPECT_TRUE(t.host.messages.empty());
}

TEST_F(LauncherTest, UpdateCheckOpensTheUpdatePageAndEndsTheProgramAtOnce) {
    t.openWindow();
    auto& launcher = openLauncher();
    launcher.Command4.click();
    // The message gives a different version from the launcher's label. The update page is opened
    // in the browser, and the program ends with one quit.
    EXPECT_EQ(t.host.messages, (std::vector<fakes::Message>{{"Current Version is 2.0", 0, "OBRE"}}));
    EXPECT_EQ(t.host.openedInBrowser, std::vector<std::string>{std::string(settings::kUpdatePage)});
    EXPECT_TRUE(program().ended());
    EXPECT_EQ(t.host.quits, 1);
    // Every browser window is hidden, the second one opened here included.
    for (auto* w : program().browserWindows()) EXPECT_FALSE(program().isShown(*w));
    EXPECT_FALSE(t.appExists("end.dat"));  // no window ran its closing steps
}

TEST_F(LauncherTest, ASecondAllowedSearchHandsOverTheNewCategory) {
    writeCategory("one", "1,\"a\"\r\n\"x\",\"http://one.com/\"\r\n");
    writeCategory("two", "1,\"b\"\r\n\"x\",\"http://two.com/\"\r\n");
    auto& launcher = openLauncher();
    launcher.Text1.setText("one");
    launcher.Text2.setText("a");
    launcher.Command1.click();
    auto& search = the<searcher>();
    search.lbls.setText("x");
    search.ss.click();
    // The searcher found the address from category "one".
    EXPECT_EQ(search.foundAddress, "http://one.com/");

    // The launcher, hidden after the search, shown again without a reload.
    openLauncher();
    launcher.Text1.setText("two");
    launcher.Text2.setText("b");
    // A second allowed search while the searcher is already loaded only rewrites temp.twk.
    launcher.Command1.click();
    EXPECT_EQ(t.readApp("temp.twk"), "\"two\"\r\n");
    // The searcher reads the category name from temp.twk on each search, so the same window now
    // finds "two"'s address.
    search.ss.click();
    EXPECT_EQ(search.foundAddress, "http://two.com/");
    EXPECT_TRUE(t.host.messages.empty());
}

}  // namespace
}  // namespace obre::bookmarks::testing
