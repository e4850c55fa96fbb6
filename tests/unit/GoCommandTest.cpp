// The Go command and the Enter key: the order of the tests (keyword, page
// check, blocked site, access word, web address, search), the search through
// search.dat, history lines and list items, and the view it leaves.
#include <gtest/gtest.h>

#include <cctype>

#include "BrowserWindowFixture.h"

namespace obre::browser {
namespace {

constexpr const char* kStartPage = "http://www.example.com/";

class GoCommand : public BrowserWindowTest {
protected:
    // Types into the address box and clicks "Go".
    void go(Form1& w, const std::string& text) {
        w.Text1.setText(text);
        w.go.click();
    }
    // What the command changed: navigation, history file, list items.
    static std::vector<std::string> navigated(Form1& w) {
        auto all = web(w).navigated;
        all.erase(all.begin());  // the start page of start-up
        return all;
    }
    static std::vector<std::string> listed(Form1& w) {
        auto all = w.Text1.items();
        all.erase(all.begin());
        return all;
    }
    // After a block or the access word: nothing navigated or recorded, and
    // the box keeps the text.
    void expectNothingDone(Form1& w, const std::string& typed) const {
        EXPECT_TRUE(navigated(w).empty());
        EXPECT_TRUE(listed(w).empty());
        EXPECT_FALSE(t.appExists("history.txt"));
        EXPECT_EQ(w.Text1.text(), typed);
    }
};

TEST_F(GoCommand, KeywordBlocksBeforeTheOtherTests) {
    autoBlockOn();
    manualBlockOn({"http://www.sex.example", "", "", "", "", ""});
    searchEngineChosen();
    auto& w = open();
    web(w).source = "<p>naked</p>";  // the page check would end the program
    const int before = web(w).sourceRequests;
    go(w, "http://www.sex.example/");
    web(w).answerSource();
    EXPECT_EQ(web(w).sourceRequests, before);  // the page was not checked
    EXPECT_EQ(messages(), std::vector{blocked()});  // one message for both tests
    EXPECT_FALSE(t.program->ended());
    expectNothingDone(w, "http://www.sex.example/");
}

TEST_F(GoCommand, KeywordInCapitalsIsNoHit) {
    autoBlockOn();
    auto& w = open();
    go(w, "http://www.SEX.example/");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(navigated(w), std::vector<std::string>{"http://www.SEX.example/"});
}

// The page is asked for its markup before the address is tried; a keyword
// in the answer ends the program.
TEST_F(GoCommand, PageCheckAsksThePageFirstAndItsAnswerEndsTheProgram) {
    autoBlockOn();
    auto& w = open();
    web(w).source = "<html><body>a bloodbath</body></html>";
    int requestsAtNavigate = -1;
    web(w).onNavigate = [&](const std::string&) { requestsAtNavigate = web(w).sourceRequests; };
    const int before = web(w).sourceRequests;
    go(w, "example.org");
    EXPECT_EQ(requestsAtNavigate, before + 1);
    EXPECT_FALSE(t.program->ended());  // the answer has not come yet
    web(w).answerSource();
    EXPECT_EQ(messages(), std::vector{blocked()});
    EXPECT_TRUE(t.program->ended());
    EXPECT_EQ(t.host.quits, 1);
    EXPECT_FALSE(t.appExists("end.dat"));  // no shutdown steps
}

// The page is asked before the site test blocks; what its answer finds
// while the blocked message is open follows once that message has closed.
TEST_F(GoCommand, PageCheckComesBeforeTheSiteTestAndFollowsItsMessage) {
    autoBlockOn();
    manualBlockOn({"http://www.bad.com", "zzz", "zzz", "zzz", "zzz", "zzz"});
    auto& w = open();
    web(w).source = "<p>fuck</p>";
    const int before = web(w).sourceRequests;
    int requestsAtBox = -1;
    t.host.whileBoxOpen = [&](const fakes::Message&) {
        if (requestsAtBox >= 0) return;
        requestsAtBox = web(w).sourceRequests;
        web(w).answerSource();
        EXPECT_FALSE(t.program->ended());
    };
    go(w, "http://www.bad.com/");
    EXPECT_EQ(requestsAtBox, before + 1);
    EXPECT_EQ(messages(), (std::vector{blocked(), blocked()}));
    EXPECT_TRUE(t.program->ended());
    expectNothingDone(w, "http://www.bad.com/");
}

TEST_F(GoCommand, PageCheckOnlyWithTheAutomaticBlock) {
    manualBlockOn({"http://www.bad.com", "zzz", "zzz", "zzz", "zzz", "zzz"});
    auto& w = open();
    web(w).source = "<p>porn</p>";
    const int before = web(w).sourceRequests;
    go(w, "example.org");
    web(w).raiseSourceChanged();
    EXPECT_EQ(web(w).sourceRequests, before);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(t.program->ended());
    EXPECT_EQ(navigated(w), std::vector<std::string>{"http://example.org"});
}

// A site is refused however it is typed; the table of cases is the content
// guard's.
TEST_F(GoCommand, BlockedSiteTypedWithOrWithoutItsScheme) {
    manualBlockOn({"http://www.bad.com", "zzz", "zzz", "zzz", "zzz", "zzz"});
    auto& w = open();
    go(w, "http://www.bad.com/page.html");
    EXPECT_EQ(messages(), std::vector{blocked()});
    expectNothingDone(w, "http://www.bad.com/page.html");

    go(w, "WWW.Bad.com");
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_TRUE(navigated(w).empty());
}

// psset2.dat says "true" but lists two sites: the missing ones name no site.
TEST_F(GoCommand, MissingSitesBlockNothing) {
    t.writeSystem("psset2.dat", "\"true\"\r\n\"http://a.test\"\r\n\"http://b.test\"\r\n");
    auto& w = open();
    go(w, "example.org");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(navigated(w), std::vector<std::string>{"http://example.org"});

    go(w, "a.test/x");
    EXPECT_EQ(messages(), std::vector{blocked()});
    EXPECT_EQ(navigated(w).size(), 1u);
}

TEST_F(GoCommand, AccessWordRevealsHtmlFormatAndDoesNothingElse) {
    searchEngineChosen();
    auto& w = open();
    w.so.click();  // in the text view, which stays
    go(w, "mordaxe");
    EXPECT_TRUE(w.f.visible());
    EXPECT_FALSE(w.pageViewShown());
    EXPECT_EQ(w.so.caption(), "Html");
    EXPECT_FALSE(w.probar.visible());
    expectNothingDone(w, "mordaxe");
}

TEST_F(GoCommand, AccessWordOnlyExactlyAsItIs) {
    searchEngineChosen();
    auto& w = open();
    go(w, "MORDAXE");
    go(w, " mordaxe");
    EXPECT_FALSE(w.f.visible());
    EXPECT_EQ(navigated(w), (std::vector<std::string>{std::string(kPrefix) + "MORDAXE" + kSuffix,
                                                      std::string(kPrefix) + "+mordaxe" + kSuffix}));
}

struct AddressCase {
    const char* typed;
    const char* query;   // without a dot, the words as the search engine gets them; else nothing
    const char* loaded;  // with a dot, the address loaded
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class GoAddress : public GoCommand, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(GoAddress, DotDecidesSearch) {
    const auto& c = GetParam();
    searchEngineChosen();
    auto& w = open();
    go(w, c.typed);
    const std::string expected = c.query ? std::string(kPrefix) + c.query + kSuffix : c.loaded;
    EXPECT_EQ(navigated(w), std::vector<std::string>{expected});
    EXPECT_TRUE(w.so.enabled());
    EXPECT_EQ(w.so.caption(), "Text");
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, GoAddress,
    ::testing::Values(AddressCase{"example.com", nullptr, "http://example.com"},
                      AddressCase{"EXAMPLE.COM", nullptr, "http://EXAMPLE.COM"},
                      AddressCase{"intranet.local", nullptr, "http://intranet.local"},
                      AddressCase{"http://localhost", nullptr, "http://localhost"},  // a scheme: no search
                      AddressCase{"localhost:8701/two", nullptr, "http://localhost:8701/two"},
                      AddressCase{"www", "www", nullptr},
                      AddressCase{"www.x", nullptr, "http://www.x"},
                      AddressCase{"two words", "two+words", nullptr}),
    [](const auto& p) {
        std::string name;
        for (const char c : std::string(p.param.typed)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(GoCommand, SearchWordsGoEncodedBetweenPrefixAndSuffixAndAreRecordedSo) {
    searchEngineChosen();
    t.writeApp("history.txt", "earlier\r\n");
    auto& w = open();
    go(w, "c++ R&D a#b");
    const std::string address = std::string(kPrefix) + "c%2B%2B+R%26D+a%23b" + kSuffix;
    EXPECT_EQ(w.Text1.text(), address);
    EXPECT_EQ(navigated(w), std::vector<std::string>{address});
    EXPECT_EQ(history(), "earlier\r\n" + address + "\r\n");
    EXPECT_EQ(listed(w), std::vector<std::string>{address});
}

TEST_F(GoCommand, SearchWithoutSearchEngineShowsFailureAndRecordsTheWords) {
    auto& w = open();
    go(w, "two words");
    EXPECT_EQ(messages(), (std::vector<fakes::Message>{{"Please select a search engine.", platform::vbOKOnly, "Search Failure"}}));
    EXPECT_TRUE(navigated(w).empty());
    EXPECT_FALSE(w.probar.visible());
    EXPECT_EQ(w.Text1.text(), "two words");
    EXPECT_EQ(history(), "two words\r\n");
    EXPECT_EQ(listed(w), std::vector<std::string>{"two words"});
}

// A page load that completes while the search failure is open leaves the
// typed words in the address box, and they are what is recorded.
TEST_F(GoCommand, PageLoadFinishingDuringTheSearchFailureKeepsTheWords) {
    auto& w = open();
    web(w).locationURL = "http://www.example.org/loaded.html";
    t.host.whileBoxOpen = [&](const fakes::Message&) { web(w).raiseDownloadComplete(); };
    go(w, "two words");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(w.Text1.text(), "two words");
    EXPECT_EQ(history(), "two words\r\n");
    EXPECT_EQ(listed(w), std::vector<std::string>{"two words"});
    // Afterwards the address box follows the page again.
    web(w).raiseDownloadComplete();
    EXPECT_EQ(w.Text1.text(), "http://www.example.org/loaded.html");
}

TEST_F(GoCommand, SearchEngineFileWithFewerThanThreeFieldsFails) {
    t.writeApp("search.dat", "1\r\n");  // as the options dialog seeds it
    auto& w = open();
    go(w, "words");
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().title, "Search Failure");
    EXPECT_TRUE(navigated(w).empty());
}

TEST_F(GoCommand, EmptyBoxSearchesPrefixAndSuffix) {
    searchEngineChosen();
    auto& w = open();
    go(w, "");
    const std::string address = std::string(kPrefix) + kSuffix;
    EXPECT_EQ(navigated(w), std::vector<std::string>{address});
    EXPECT_EQ(history(), address + "\r\n");
    EXPECT_EQ(listed(w), std::vector<std::string>{address});
}

TEST_F(GoCommand, EmptyBoxWithoutSearchEngineRecordsNothing) {
    auto& w = open();
    go(w, "");
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(navigated(w).empty());
    EXPECT_FALSE(t.appExists("history.txt"));
    EXPECT_TRUE(listed(w).empty());
}

TEST_F(GoCommand, EveryUseIsRecordedAgainWithoutDuplicateCheck) {
    auto& w = open();
    go(w, "a.org");
    go(w, "b.org");
    go(w, "a.org");
    EXPECT_EQ(history(), "a.org\r\nb.org\r\na.org\r\n");
    EXPECT_EQ(w.Text1.items(), (std::vector<std::string>{kStartPage, "a.org", "b.org", "a.org"}));
}

TEST_F(GoCommand, NavigationReturnsToPageViewAndStartsTheBar) {
    auto& w = open();
    w.so.click();  // the text view with its text tools
    ASSERT_TRUE(w.Frame1.visible());
    go(w, "example.org");
    EXPECT_TRUE(w.web.visible());
    EXPECT_FALSE(w.Text2.visible());
    EXPECT_TRUE(w.pageViewShown());
    EXPECT_EQ(w.so.caption(), "Text");
    EXPECT_EQ(w.StatusBar1.panel(4), "Html Mode");
    EXPECT_FALSE(w.Frame1.visible());
    EXPECT_FALSE(w.Frame2.visible());
    EXPECT_FALSE(w.bkcolor.visible());
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_TRUE(w.probar.visible());
}

// A search failure leaves the view as it was.
TEST_F(GoCommand, SearchFailureInTextViewKeepsTheTextView) {
    auto& w = open();
    w.so.click();
    go(w, "words");
    EXPECT_FALSE(w.web.visible());
    EXPECT_TRUE(w.Text2.visible());
    EXPECT_FALSE(w.pageViewShown());
    EXPECT_EQ(w.so.caption(), "Html");
    EXPECT_TRUE(w.Frame1.visible());
    EXPECT_TRUE(w.Frame2.visible());
    EXPECT_TRUE(w.txtcolor.visible());
    EXPECT_TRUE(w.bkcolor.visible());
    EXPECT_TRUE(w.fonter.visible());
}

TEST_F(GoCommand, EnterKeyRunsTheGoCommandOtherKeysDoNot) {
    auto& w = open();
    w.Text1.setText("example.org");
    w.Text1.keyPress('a');
    EXPECT_TRUE(navigated(w).empty());
    w.Text1.keyPress(13);
    EXPECT_EQ(navigated(w), std::vector<std::string>{"http://example.org"});
    EXPECT_EQ(history(), "example.org\r\n");
}

TEST_F(GoCommand, EnterKeyIsGuardedLikeGo) {
    autoBlockOn();
    auto& w = open();
    w.Text1.setText("nude.example");
    w.Text1.keyPress(13);
    EXPECT_EQ(messages(), std::vector{blocked()});
    EXPECT_TRUE(navigated(w).empty());
}

}  // namespace
}  // namespace obre::browser
