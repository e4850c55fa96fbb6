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
        std::string contents = headerLine({static_cast<long>(sites.size()), "pw"}) + "\r\n";
        for (const auto& site : sites) contents += siteLine(site) + "\r\n";
        writeCategory(category, contents);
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
    EXPECT_EQ(search.lbls.text(), settings::asciiLower(c.typed));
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

INSTANTIATE_TEST_SUITE_P(
    Bookmarks, SearchRule,
    ::testing::Values(
        SearchCase{"label_inside_search_text", kNewsSport, "latest news today", "http://news.example/"},
        SearchCase{"search_text_is_lowercased", kNewsSport, "SPORT", "http://sport.example/"},
        SearchCase{"capital_letters_in_a_label_never_found", {{"News", "http://n/"}}, "News", std::nullopt},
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
    search.ss.click();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Website Not Found"});
    EXPECT_TRUE(search.l.enabled());
    EXPECT_EQ(search.foundAddress, "http://news.example/");
}

TEST_F(SearchTest, EnterRunsTheSearchAndOtherKeysDoNot) {
    auto& search = searchWindow("cat", kNewsSport);
    search.lbls.setText("Sport");
    search.lbls.keyPress('a');
    EXPECT_EQ(search.lbls.text(), "Sport");
    EXPECT_FALSE(search.l.enabled());
    search.lbls.keyPress(13);
    EXPECT_EQ(search.lbls.text(), "sport");
    EXPECT_EQ(search.foundAddress, "http://sport.example/");
}

TEST_F(SearchTest, ACategoryThatIsGoneIsReportedAndNothingIsWritten) {
    auto& search = searchWindow("cat", kNewsSport);
    t.host.messages.clear();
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

TEST_F(SearchTest, LaunchOpensANewWindowOnTheSiteAfterAPauseOfJustOverThreeSeconds) {
    auto& search = searchWindow("cat", {{"news", "http://news.example/a,b"}});
    search.lbls.setText("news");
    search.ss.click();
    const auto windowsBefore = program().browserWindows().size();
    const auto start = t.host.clock;

    search.l.click();

    EXPECT_FALSE(program().isShown(search));
    const auto waited = t.host.clock - start;
    EXPECT_GT(waited, 3s);
    EXPECT_LT(waited, 3100ms);
    const auto windows = program().browserWindows();
    ASSERT_EQ(windows.size(), windowsBefore + 1);
    auto& opened = *windows.back();
    EXPECT_TRUE(program().isShown(opened));
    EXPECT_EQ(opened.Text1.text(), "http://news.example/a,b");
    EXPECT_EQ(fakes::TestProgram::web(opened).navigated, std::vector<std::string>{"http://news.example/a,b"});
    EXPECT_FALSE(t.appExists("url.dat"));
    EXPECT_FALSE(search.l.enabled());
    EXPECT_EQ(search.lbls.text(), "");
    EXPECT_TRUE(t.host.messages.empty());

    // Shown again by the next allowed search: Launch off, the find kept.
    auto& launcher = openLauncher();
    launcher.Command1.click();
    EXPECT_EQ(loaded<searcher>(), &search);
    EXPECT_TRUE(program().isShown(search));
    EXPECT_FALSE(search.l.enabled());
    EXPECT_EQ(search.foundAddress, "http://news.example/a,b");
}

TEST_F(SearchTest, LaunchWaitsThroughAClockThatWakesEarly) {
    // A host whose sleeps end short of the deadline: the pause still lasts.
    struct EarlyHost : fakes::FakeHost {
        void sleepUntil(Clock::time_point when) override {
            ++sleeps;
            clock += (when - clock) / 2 + std::chrono::microseconds(1);
        }
        int sleeps = 0;
    };
    EarlyHost host;
    fakes::TempDir app, system;
    Program early(host, Folders{settings::Folder(app.path()), settings::Folder(system.path())});
    early.openBrowserWindow();
    fakes::writeFile(app.path() / "cat.dat", "1,\"pw\"\r\n\"a\",\"http://a/\"\r\n");
    auto& launcher = early.showSingle<main>();
    launcher.Text1.setText("cat");
    launcher.Text2.setText("pw");
    launcher.Command1.click();
    ASSERT_NE(early.loaded<searcher>(), nullptr);
    auto& search = *early.loaded<searcher>();
    search.lbls.setText("a");
    search.ss.click();
    const auto start = host.clock;
    search.l.click();
    EXPECT_GT(host.clock - start, 3s);
    EXPECT_GT(host.sleeps, 1);
    EXPECT_EQ(early.browserWindows().back()->Text1.text(), "http://a/");
}

}  // namespace
}  // namespace obre::bookmarks::testing
