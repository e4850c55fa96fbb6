/*
 * Tests the searcher window. A search lowercases the typed text and finds the first site, in file
 * order, whose lowercased label is contained in that text, not the other way round. A find stores
 * foundAddress and enables Launch. The category name comes from temp.twk on every search, and only
 * the number of sites counted in the header is read. Launch hides the window and starts a timer of
 * just over three seconds. Only when the timer fires does a new browser window open and navigate
 * to the address, with url.dat gone afterwards. Pending launches are queued, and they keep the
 * program alive.
 */
#include "unit/BookmarkFixture.h"

#include "bookmarks/Messages.h"
#include "bookmarks/SiteSearch.h"
#include "settings/TextCase.h"

namespace obre::bookmarks::testing {
namespace {

using namespace std::chrono_literals;

// The search window as the launcher leaves it after an allowed search.
class SearchTest : public BookmarkTest {
protected:
    searcher& searchWindow(const std::string& category, const std::vector<Site>& sites) {
        // The header count always matches the number of sites, and the password is "pw", which the
        // launcher is given next.
        std::string contents = headerLine({static_cast<long>(sites.size()), "pw"}) + "\r\n";
        for (const auto& site : sites) contents += siteLine(site) + "\r\n";
        writeCategory(category, contents);
        // Goes through the launcher, so temp.twk and the searcher are in the state a real allowed
        // search leaves them.
        auto& launcher = openLauncher();
        launcher.Text1.setText(category);
        launcher.Text2.setText("pw");
        launcher.Command1.click();
        return the<searcher>();
    }
};

struct SearchCase {
    const char* name;
    std::vector<Site> sites;
    std::string typed;
    std::optional<std::string> found;  // the address found, or "Website Not Found"
};

class SearchRule : public SearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchRule, FindsTheFirstSiteWhoseLabelLiesWithinTheSearchText) {
    const auto& c = GetParam();
    auto& search = searchWindow("cat", c.sites);
    search.lbls.setText(c.typed);
    search.ss.click();
    // After either outcome the search box holds the typed text lowercased.
    EXPECT_EQ(search.lbls.text(), settings::textLower(c.typed));
    if (c.found) {
        EXPECT_TRUE(t.host.messages.empty());
        EXPECT_EQ(search.foundAddress, *c.found);
        EXPECT_TRUE(search.l.enabled());
    } else {
        EXPECT_EQ(t.host.messages, (std::vector<fakes::Message>{{"Website Not Found", 0, "OBRE"}}));
        EXPECT_FALSE(search.l.enabled());
    }
}

const std::vector<Site> kNewsSport{{"news", "http://news.example/"}, {"sport", "http://sport.example/"}};

// The rule: a label is found when it lies inside the lowercased text, with accents and non-Latin
// capitals lowercased too but accents not stripped. An empty label lies inside any non-empty text,
// yet empty text finds nothing, not even an empty label. An earlier match in file order wins.
INSTANTIATE_TEST_SUITE_P(
    Bookmarks, SearchRule,
    ::testing::Values(
        SearchCase{"label_inside_search_text", kNewsSport, "latest news today", "http://news.example/"},
        SearchCase{"search_text_is_lowercased", kNewsSport, "SPORT", "http://sport.example/"},
        SearchCase{"label_with_a_capital_found_by_lower_case", {{"Sport", "http://s/"}}, "sport", "http://s/"},
        SearchCase{"label_with_a_capital_found_by_capitals", {{"Sport", "http://s/"}}, "SPORT", "http://s/"},
        SearchCase{"label_with_a_capital_found_as_typed", {{"News", "http://n/"}}, "News", "http://n/"},
        SearchCase{"accented_capitals_find_lower_case", {{"café", "http://c/"}}, "CAFÉ", "http://c/"},
        SearchCase{"lower_case_finds_accented_capitals", {{"CAFÉ", "http://c/"}}, "café au lait", "http://c/"},
        SearchCase{"greek_label", {{"Σοφία", "http://g/"}}, "ΣΟΦΊΑ", "http://g/"},
        SearchCase{"accent_is_not_ignored", {{"café", "http://c/"}}, "CAFE", std::nullopt},
        SearchCase{"capitals_do_not_turn_the_rule_round", {{"News", "http://n/"}}, "NEW", std::nullopt},
        SearchCase{"sport_news_finds_news", kNewsSport, "sport news", "http://news.example/"},
        SearchCase{"first_match_in_file_order_wins", {{"sport", "http://s/"}, {"news", "http://n/"}}, "sport news",
                   "http://s/"},
        SearchCase{"new_does_not_find_news", kNewsSport, "new", std::nullopt},
        SearchCase{"empty_label_found_by_any_text", {{"x", "http://x/"}, {"", "http://empty/"}}, "news",
                   "http://empty/"},
        SearchCase{"earlier_match_before_empty_label", {{"news", "http://n/"}, {"", "http://empty/"}}, "news",
                   "http://n/"},
        SearchCase{"empty_text_finds_no_labelled_site", kNewsSport, "", std::nullopt},
        SearchCase{"empty_text_finds_no_empty_label", {{"", "http://empty/"}}, "", std::nullopt},
        SearchCase{"count_0", {}, "news", std::nullopt},
        SearchCase{"comma_in_label_and_address", {{"a, b", "http://a.com/?q=1,2"}}, "x a, b y",
                   "http://a.com/?q=1,2"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SearchTest, OnlyTheCountedSitesAreSearched) {
    // The header counts 1 site, so the second block after it, with its "news" site, is never
    // searched.
    writeCategory("cat", "1,\"pw\"\r\n\"a\",\"http://a/\"\r\n1,\"x\"\r\n\"news\",\"http://hidden/\"\r\n");
    auto& launcher = openLauncher();
    launcher.Text1.setText("cat");
    launcher.Text2.setText("pw");
    launcher.Command1.click();
    auto& search = the<searcher>();
    search.lbls.setText("news");
    search.ss.click();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Website Not Found"});
}

TEST_F(SearchTest, NotFoundKeepsAnEarlierFind) {
    auto& search = searchWindow("cat", kNewsSport);
    EXPECT_EQ(search.caption(), "Searcher");
    EXPECT_EQ(search.Label1.caption(), "Website containing Label:");
    EXPECT_FALSE(search.l.enabled());
    search.lbls.setText("news");
    search.ss.click();
    search.lbls.setText("weather");
    // A search that finds nothing keeps the earlier foundAddress and leaves Launch enabled.
    search.ss.click();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Website Not Found"});
    EXPECT_TRUE(search.l.enabled());
    EXPECT_EQ(search.foundAddress, "http://news.example/");
}

TEST_F(SearchTest, EnterRunsTheSearchAndOtherKeysDoNot) {
    auto& search = searchWindow("cat", kNewsSport);
    search.lbls.setText("Sport");
    // A key other than Enter neither lowercases the text nor searches.
    search.lbls.keyPress('a');
    EXPECT_EQ(search.lbls.text(), "Sport");
    EXPECT_FALSE(search.l.enabled());
    // 13 is Enter, per the test's name. It lowercases the text and runs the search.
    search.lbls.keyPress(13);
    EXPECT_EQ(search.lbls.text(), "sport");
    EXPECT_EQ(search.foundAddress, "http://sport.example/");
}

TEST_F(SearchTest, ACategoryThatIsGoneIsReportedAndNothingIsWritten) {
    auto& search = searchWindow("cat", kNewsSport);
    t.host.messages.clear();
    // The category file is removed after the window opened. Both the click and the Enter key then
    // report kCategoryNotFound, once each.
    std::filesystem::remove(t.app("cat.dat"));
    auto before = appFiles();
    search.lbls.setText("news");
    search.ss.click();
    search.lbls.keyPress(13);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kCategoryNotFound, kCategoryNotFound}));
    EXPECT_EQ(appFiles(), before);
    EXPECT_FALSE(search.l.enabled());

    // temp.twk emptied, or gone: no category at all.
    for (const bool removed : {false, true}) {
        t.host.messages.clear();
        if (removed) {
            std::filesystem::remove(t.app("temp.twk"));
        } else {
            t.writeApp("temp.twk", "");
        }
        before = appFiles();
        search.ss.click();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{kCategoryNotFound});
        EXPECT_EQ(appFiles(), before);
    }
}

// Lets the clock run on by the launch timer's interval and fires it, as the
// platform's timer does.
void runLaunchTimer(fakes::FakeHost& host, searcher& search) {
    // A failed ASSERT here returns only from this helper. The clock moves on by the whole interval
    // before the fire, so the handler sees that much time has passed.
    ASSERT_TRUE(search.launchTimer.enabled());
    host.clock += std::chrono::milliseconds(search.launchTimer.interval());
    search.launchTimer.fire();
}

TEST_F(SearchTest, LaunchOpensANewWindowOnTheSiteAfterAPauseOfJustOverThreeSeconds) {
    // The comma in the address must reach the new window intact.
    auto& search = searchWindow("cat", {{"news", "http://news.example/a,b"}});
    search.lbls.setText("news");
    search.ss.click();
    const auto windowsBefore = program().browserWindows().size();
    const auto start = t.host.clock;

    search.l.click();

    // The handler returns at once: the pause is a timer, not a wait.
    EXPECT_EQ(t.host.clock, start);
    EXPECT_FALSE(program().isShown(search));
    EXPECT_FALSE(search.l.enabled());
    EXPECT_EQ(search.lbls.text(), "");
    EXPECT_EQ(program().browserWindows().size(), windowsBefore);
    EXPECT_TRUE(search.launchTimer.enabled());
    // The pause lies strictly between 3000 and 3100 ms.
    EXPECT_GT(search.launchTimer.interval(), 3000);
    EXPECT_LT(search.launchTimer.interval(), 3100);
    // Deferred work runs, but a pending launch keeps the program from ending even with the
    // searcher hidden.
    t.host.runLater();
    EXPECT_FALSE(program().ended());

    runLaunchTimer(t.host, search);

    const auto waited = t.host.clock - start;
    // One timer run after the launch covers just over 3 s, e.g. 3001 ms.
    EXPECT_GT(waited, 3s);
    EXPECT_LT(waited, 3100ms);
    EXPECT_FALSE(search.launchTimer.enabled());
    const auto windows = program().browserWindows();
    ASSERT_EQ(windows.size(), windowsBefore + 1);
    auto& opened = *windows.back();
    EXPECT_TRUE(program().isShown(opened));
    EXPECT_EQ(opened.Text1.text(), "http://news.example/a,b");
    EXPECT_EQ(fakes::TestProgram::web(opened).navigated, std::vector<std::string>{"http://news.example/a,b"});
    // No url.dat is left behind once the window has opened.
    EXPECT_FALSE(t.appExists("url.dat"));
    EXPECT_TRUE(t.host.messages.empty());

    // Shown again by the next allowed search: Launch off, the find kept.
    auto& launcher = openLauncher();
    // The launcher's boxes still hold "cat" and "pw", so this is a fresh allowed search that shows
    // the same searcher.
    launcher.Command1.click();
    EXPECT_EQ(loaded<searcher>(), &search);
    EXPECT_TRUE(program().isShown(search));
    EXPECT_FALSE(search.l.enabled());
    EXPECT_EQ(search.foundAddress, "http://news.example/a,b");
}

TEST_F(SearchTest, ATimerThatFiresEarlyWaitsOnForTheRestOfThePause) {
    auto& search = searchWindow("cat", {{"a", "http://a/"}});
    search.lbls.setText("a");
    search.ss.click();
    const auto windowsBefore = program().browserWindows().size();
    const auto start = t.host.clock;
    search.l.click();
    // Fired after 2 s, then at exactly 3 s: neither is more than 3 s.
    for (const auto at : {2000ms, 3000ms}) {
        t.host.clock = start + at;
        search.launchTimer.fire();
        EXPECT_EQ(program().browserWindows().size(), windowsBefore) << at.count();
        EXPECT_TRUE(search.launchTimer.enabled());
        EXPECT_GE(search.launchTimer.interval(), 1);
        EXPECT_LE(t.host.clock + std::chrono::milliseconds(search.launchTimer.interval()) - start, 3002ms);
    }
    runLaunchTimer(t.host, search);
    EXPECT_GT(t.host.clock - start, 3s);
    ASSERT_EQ(program().browserWindows().size(), windowsBefore + 1);
    EXPECT_EQ(program().browserWindows().back()->Text1.text(), "http://a/");
}

TEST_F(SearchTest, OtherWindowsWorkDuringThePauseAndTheirHandOffIsNotTaken) {
    auto& search = searchWindow("cat", {{"a", "http://found.example/"}});
    search.lbls.setText("a");
    search.ss.click();
    search.l.click();

    // Meanwhile the browser window hands an address to a window of its own (New).
    window->Text1.setText("http://typed.example/");
    // New opens a window on the browser's own typed address while the launch is still waiting.
    window->Command3_Click();
    auto windows = program().browserWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.back()->Text1.text(), "http://typed.example/");

    runLaunchTimer(t.host, search);
    windows = program().browserWindows();
    // The timer still opens the searcher's address, in a third window, so the two hand-offs never
    // swap.
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows.back()->Text1.text(), "http://found.example/");
    EXPECT_FALSE(t.appExists("url.dat"));
}

TEST_F(SearchTest, TheProgramWaitsForTheLaunchedWindowWithNothingElseOnScreen) {
    auto& search = searchWindow("cat", {{"a", "http://a/"}});
    search.lbls.setText("a");
    search.ss.click();
    // The only browser window is closed, but the shown searcher keeps the program running.
    program().closeRequested(*window);
    t.host.runLater();
    ASSERT_TRUE(program().isShown(search));
    ASSERT_FALSE(program().ended());

    search.l.click();
    t.host.runLater();
    EXPECT_FALSE(program().ended());
    runLaunchTimer(t.host, search);
    ASSERT_EQ(program().browserWindows().size(), 1u);
    EXPECT_EQ(program().browserWindows().back()->Text1.text(), "http://a/");
    EXPECT_FALSE(program().ended());

    // With the launched window gone too, nothing holds the program.
    program().closeRequested(*program().browserWindows().back());
    t.host.runLater();
    EXPECT_TRUE(program().ended());
}

TEST_F(SearchTest, EachOfTwoLaunchesInOnePauseOpensItsWindow) {
    auto& search = searchWindow("cat", {{"a", "http://a/"}, {"b", "http://b/"}});
    search.lbls.setText("a");
    search.ss.click();
    const auto windowsBefore = program().browserWindows().size();
    search.l.click();
    t.host.clock += 1s;
    // Shown again by the launcher, a second search and launch.
    openLauncher().Command1.click();
    search.lbls.setText("b");
    search.ss.click();
    search.l.click();

    // Each timer run opens one queued launch, in order: "a" first, then "b". After both the timer
    // is off.
    runLaunchTimer(t.host, search);
    ASSERT_EQ(program().browserWindows().size(), windowsBefore + 1);
    EXPECT_EQ(program().browserWindows().back()->Text1.text(), "http://a/");
    runLaunchTimer(t.host, search);
    ASSERT_EQ(program().browserWindows().size(), windowsBefore + 2);
    EXPECT_EQ(program().browserWindows().back()->Text1.text(), "http://b/");
    EXPECT_FALSE(search.launchTimer.enabled());
}

TEST_F(SearchTest, ClosedWithALaunchWaitingTheWindowOpensAtOnce) {
    auto& search = searchWindow("cat", {{"a", "http://a/"}});
    search.lbls.setText("a");
    search.ss.click();
    const auto windowsBefore = program().browserWindows().size();
    search.l.click();
    openLauncher().Command1.click();
    ASSERT_TRUE(program().isShown(search));
    // Closing the searcher with a launch pending opens the window at once and unloads the
    // searcher.
    program().closeRequested(search);
    ASSERT_EQ(program().browserWindows().size(), windowsBefore + 1);
    EXPECT_EQ(program().browserWindows().back()->Text1.text(), "http://a/");
    EXPECT_EQ(loaded<searcher>(), nullptr);
}

TEST_F(SearchTest, AFailedHandOffIsReportedAndOpensNothing) {
    auto& search = searchWindow("cat", {{"a", "http://a/"}});
    search.lbls.setText("a");
    search.ss.click();
    const auto windowsBefore = program().browserWindows().size();
    search.l.click();
    // A folder where url.dat should go: it cannot be replaced.
    std::filesystem::create_directory(t.app("url.dat"));
    runLaunchTimer(t.host, search);
    EXPECT_EQ(program().browserWindows().size(), windowsBefore);
    ASSERT_EQ(t.host.messages.size(), 1u);
    // The failure is reported in one message with style 16, no window opens and the program keeps
    // running.
    EXPECT_EQ(t.host.messages[0].style, 16);
    EXPECT_FALSE(program().ended());
}

}  // namespace
}  // namespace obre::bookmarks::testing
