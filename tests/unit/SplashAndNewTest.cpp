// The splash's key rule and window opening, and the New action.
#include <gtest/gtest.h>

#include "browser/frmSplash.h"
#include "fakes/TestProgram.h"
#include "settings/Files.h"

namespace obre {
namespace {

using fakes::TestProgram;

TEST(Splash, OnlyDigitsOneToNineStartLoading) {
    // '/' and ':' sit right next to the digits in ASCII, and '0' is just below the range, so the
    // range's ends are tested. Enter and space stand for other non-digit keys.
    for (int key : {int{'0'}, int{'a'}, 13, int{' '}, int{'/'}, int{':'}}) {
        TestProgram t;
        auto& splash = t.program->start();
        splash.Form_KeyPress(key);
        // A refused key leaves the prompt as it was and opens no window.
        EXPECT_EQ(splash.Label1.caption(), "Enter Number Of Windows To Open (1~9)") << key;
        EXPECT_TRUE(t.program->browserWindows().empty()) << key;
        EXPECT_TRUE(t.program->isLoaded(splash));
    }
}

TEST(Splash, KeyOpensThatManyWindowsThenMarksTheSession) {
    for (int n : {1, 5, 9}) {
        TestProgram t;
        // A startm.dat of 1 empties the history at a normal start, so after the key only the
        // session marker is left.
        t.writeApp("startm.dat", "1\r\n");
        t.writeApp("history.txt", "old.com\r\n");
        auto& splash = t.program->start();
        // '0' + n gives the character code of digit n; for n = 5 that is '5'.
        splash.Form_KeyPress('0' + n);
        EXPECT_EQ(splash.Label1.caption(), "Loading " + std::to_string(n) + " window(s)");
        EXPECT_EQ(t.program->browserWindows().size(), static_cast<std::size_t>(n));
        EXPECT_EQ(t.readApp("history.txt"), "***New Session***\r\n");
        EXPECT_FALSE(t.program->isLoaded(splash)) << "the splash is unloaded";
        // The bar ends at its maximum, which is 3500 when there is no load.dat.
        EXPECT_EQ(splash.ProgressBar1.value(), 3500);
        EXPECT_EQ(t.host.quits, 0);
    }
}

// The run is a plain count that animates the bar: its steps, a few repaints
// on the way, and no wait.
TEST(Splash, TheProgressRunCountsItsStepsThenOpensTheWindows) {
    struct Case {
        const char* marker;
        int steps;
    };
    // With no load.dat the run has 3500 steps; with the "Not Unloaded" marker it has 800.
    for (const Case c : {Case{nullptr, 3500}, Case{"\"Not Unloaded\"\r\n", 800}}) {
        TestProgram t;
        if (c.marker) t.writeApp("load.dat", c.marker);
        auto& splash = t.program->start();
        // The fake clock is read before the key, so the check below shows that the run never waits
        // on time.
        const auto before = t.host.clock;
        splash.Form_KeyPress('2');
        EXPECT_EQ(splash.ProgressBar1.max(), c.steps);
        EXPECT_EQ(splash.ProgressBar1.value(), c.steps);
        EXPECT_FALSE(t.appExists("load.dat")) << "the marker is taken, the seed too";
        EXPECT_GE(t.host.repaints, browser::frmSplash::kRunRepaints) << "the bar is seen on its way";
        EXPECT_EQ(t.host.idleWaits, 0);
        EXPECT_EQ(t.host.clock, before) << "no pacing in time";
        EXPECT_EQ(t.program->browserWindows().size(), 2u);
        EXPECT_EQ(t.readApp("history.txt"), "***New Session***\r\n");
    }
}

TEST(Splash, ClosingWithoutAKeyEndsTheProgram) {
    TestProgram t;
    auto& splash = t.program->start();
    // Closing the splash before any key opens no window and quits the program exactly once.
    t.program->closeRequested(splash);
    EXPECT_TRUE(t.program->browserWindows().empty());
    EXPECT_EQ(t.host.quits, 1);
}

TEST(NewAction, PageViewOpensAWindowOnTheEditedAddress) {
    TestProgram t;
    auto& w = t.openWindow();
    // The text is typed but never visited, so New has to take the box's text, not the page's
    // address.
    w.Text1.setText("typed-but-never-visited.org/page");
    w.Command3.click();
    ASSERT_EQ(t.program->browserWindows().size(), 2u);
    auto& second = *t.program->browserWindows().back();
    EXPECT_EQ(TestProgram::web(second).navigated, std::vector<std::string>{"http://typed-but-never-visited.org/page"});
    // The new window takes the hand-off file when it starts, so none is left afterwards.
    EXPECT_FALSE(t.appExists("url.dat"));
    EXPECT_EQ(w.Text1.text(), "typed-but-never-visited.org/page") << "this window does not change";
}

TEST(NewAction, AddressCheckMakesANormalStart) {
    TestProgram t;
    auto& w = t.openWindow();
    w.Text1.setText("check");
    w.Command3.click();
    // A handed "check" means a normal start, so the new window shows the built-in homepage.
    EXPECT_EQ(t.program->browserWindows().back()->Text1.text(), std::string(settings::kDefaultHomepage));
}

// url.dat holds the address as one quoted field with no escaping: a quote
// inside would end the field early and the new window would open the rest.
class NewActionRefusal : public ::testing::TestWithParam<std::string> {};

TEST_P(NewActionRefusal, AnAddressTheHandOffCannotHoldOpensNoWindow) {
    TestProgram t;
    auto& w = t.openWindow();
    w.Text1.setText(GetParam());
    w.Command3.click();
    EXPECT_EQ(t.program->browserWindows().size(), 1u) << "no window opens on a different site";
    // A refusal shows exactly one critical message, titled OBRE.
    EXPECT_EQ(t.host.messages, (std::vector<fakes::Message>{{browser::kNewWindowQuote, platform::vbCritical, "OBRE"}}));
    EXPECT_FALSE(t.appExists("url.dat"));
    EXPECT_EQ(w.Text1.text(), GetParam()) << "this window does not change";

    // The next window the button opens, on an address without a quote, is
    // not disturbed by the refused one.
    t.host.messages.clear();
    w.Text1.setText("example.org/next");
    w.Command3.click();
    ASSERT_EQ(t.program->browserWindows().size(), 2u);
    EXPECT_EQ(TestProgram::web(*t.program->browserWindows().back()).navigated,
              std::vector<std::string>{"http://example.org/next"});
    EXPECT_TRUE(t.host.messages.empty());
}

// Each address holds a quote or a line end, and any of these would break the single quoted field.
INSTANTIATE_TEST_SUITE_P(Addresses, NewActionRefusal,
                         ::testing::Values("http://good.example/?q=\"x\"", "\"evil.example\"good.example",
                                           "good.example/\",evil.example", "good.example/\r\nevil.example"));

TEST(NewAction, TextViewStartsAnUntitledText) {
    TestProgram t;
    auto& w = t.openWindow();
    w.so.click();
    w.Text2.setText("some text");
    // In this view the same button opens no window: it clears both boxes and starts an untitled
    // text.
    w.Command3.click();
    EXPECT_EQ(t.program->browserWindows().size(), 1u);
    EXPECT_EQ(w.Text1.text(), "");
    EXPECT_EQ(w.Text2.text(), "");
    EXPECT_TRUE(w.textView().untitled());
    EXPECT_EQ(w.caption(), "Untitled - OBRE");
    // Its first save asks for a name, starting from none.
    t.host.messages.clear();
    auto& cd = TestProgram::cd(w);
    // The queued nullopt cancels the save's name box, so nothing gets written.
    cd.fileAnswers.push_back(std::nullopt);
    w.sa.click();
    // The name box opened once, starting from an empty name, because an untitled text has no name
    // yet.
    EXPECT_EQ(cd.fileNamesShown, std::vector<std::string>{""});
}

}  // namespace
}  // namespace obre
