// The toolbar: every key (and a key that is none of the four), the guard
// check before it, the web-address test, history lines and list items.
#include <gtest/gtest.h>

#include "BrowserWindowFixture.h"

namespace obre::browser {
namespace {

// A web address, so every key leaves the text switch enabled.
constexpr const char* kAddress = "http://www.example.org/a.html";

struct KeyCase {
    const char* key;
    // An empty list means the control is asked for nothing.
    std::vector<std::string> calls;  // what the browser control is asked to do
};

// Lets gtest print a case as its key rather than as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << '"' << c.key << '"'; }

// The rows "back", "Home" and "" call nothing, yet still run every step after the command.
const KeyCase kKeys[] = {
    {"Back", {"GoBack"}},
    {"Forward", {"GoForward"}},
    {"Stop", {"Stop"}},
    {"Refresh", {"Refresh2:3"}},  // a complete reload, bypassing the cache
    {"back", {}},                 // keys match exactly
    {"Home", {}},
    {"", {}},
};

class ToolbarKey : public BrowserWindowTest, public ::testing::WithParamInterface<KeyCase> {};

// There is no page to go back or forward to (the fake control says so): the
// failure is ignored and the remaining steps run.
TEST_P(ToolbarKey, RunsItsCommandThenRecordsTheAddress) {
    const auto& c = GetParam();
    auto& w = open();
    w.Text1.setText(kAddress);
    w.Timer1.setEnabled(false);
    w.probar.setVisible(true);
    web(w).locationName = "A page";
    w.setCaption("Before - OBRE");

    w.tbtoolbar.buttonClick(c.key);

    EXPECT_EQ(web(w).calls, c.calls);
    // Only Stop retitles the window from the location name; timer, progress bar, history and list
    // change for every key.
    EXPECT_EQ(w.caption(), std::string(c.key) == "Stop" ? "A page - OBRE" : "Before - OBRE");
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_FALSE(w.probar.visible());
    EXPECT_EQ(history(), std::string(kAddress) + "\r\n");
    EXPECT_EQ(w.Text1.items().back(), kAddress);
    // The list holds one item before the click, so the address makes two.
    EXPECT_EQ(w.Text1.items().size(), 2u);
}

TEST_P(ToolbarKey, EmptyBoxBecomesANewSessionLine) {
    auto& w = open();
    w.Text1.setText("");
    w.tbtoolbar.buttonClick(GetParam().key);
    // An empty box is replaced by the session line in the box, the history and the list.
    EXPECT_EQ(w.Text1.text(), "***New Session***");
    EXPECT_EQ(history(), "***New Session***\r\n");
    EXPECT_EQ(w.Text1.items().back(), "***New Session***");
}

TEST_P(ToolbarKey, GuardHitShowsTheMessageAndDoesNothingElse) {
    autoBlockOn();
    auto& w = open();
    w.Text1.setText("http://www.strip.example/");
    w.Timer1.setEnabled(false);
    w.probar.setVisible(true);
    w.tbtoolbar.buttonClick(GetParam().key);
    // On a guard hit only the message appears: no call, timer and bar unchanged, no history file,
    // no list item, and the program keeps running.
    EXPECT_EQ(messages(), std::vector{blocked()});
    EXPECT_TRUE(web(w).calls.empty());
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_TRUE(w.probar.visible());
    EXPECT_FALSE(t.appExists("history.txt"));
    EXPECT_EQ(w.Text1.items().size(), 1u);
    EXPECT_FALSE(t.program->ended());
}

INSTANTIATE_TEST_SUITE_P(Keys, ToolbarKey, ::testing::ValuesIn(kKeys),
                         [](const auto& p) { return std::string(*p.param.key ? p.param.key : "empty"); });

using Toolbar = BrowserWindowTest;

TEST_F(Toolbar, BlockedSiteStopsTheCommand) {
    // Only the second entry is a site; the typed address with a path under it is blocked.
    manualBlockOn({"zzz", "http://www.bad.com", "zzz", "zzz", "zzz", "zzz"});
    auto& w = open();
    w.Text1.setText("http://www.bad.com/x");
    w.tbtoolbar.buttonClick("Refresh");
    EXPECT_EQ(messages(), std::vector{blocked()});
    EXPECT_TRUE(web(w).calls.empty());
}

// The toolbar checks the typed address only, never the page.
TEST_F(Toolbar, RunsNoPageCheck) {
    autoBlockOn();
    auto& w = open();
    web(w).source = "<p>nude</p>";
    w.Text1.setText(kAddress);
    const int before = web(w).sourceRequests;
    w.tbtoolbar.buttonClick("Refresh");
    // Answering the source triggers no new request, message or ending.
    web(w).answerSource();
    EXPECT_EQ(web(w).sourceRequests, before);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(t.program->ended());
    EXPECT_EQ(web(w).calls, std::vector<std::string>{"Refresh2:3"});
}

TEST_F(Toolbar, WebAddressTestDisablesOrEnablesTheTextSwitch) {
    auto& w = open();
    w.Text1.setText("intranet page");
    w.tbtoolbar.buttonClick("Stop");
    EXPECT_FALSE(w.so.enabled());

    w.Text1.setText("www.example.org");
    w.tbtoolbar.buttonClick("Stop");
    EXPECT_TRUE(w.so.enabled());
}

TEST_F(Toolbar, TheViewStaysAsItIs) {
    auto& w = open();
    w.so.click();
    // Back leaves the text view in place, and later the page view in place too.
    w.tbtoolbar.buttonClick("Back");
    EXPECT_FALSE(w.pageViewShown());
    EXPECT_EQ(w.so.caption(), "Html");
    w.so.click();
    w.tbtoolbar.buttonClick("Back");
    EXPECT_TRUE(w.pageViewShown());
}

TEST_F(Toolbar, SameAddressTwiceIsRecordedTwice) {
    auto& w = open();
    w.Text1.setText(kAddress);
    w.tbtoolbar.buttonClick("Refresh");
    w.tbtoolbar.buttonClick("Refresh");
    EXPECT_EQ(history(), std::string(kAddress) + "\r\n" + kAddress + "\r\n");
    // The list starts with the home address; repeats are added again, not merged.
    EXPECT_EQ(w.Text1.items(), (std::vector<std::string>{"http://www.example.com/", kAddress, kAddress}));
}

}  // namespace
}  // namespace obre::browser
