// What a page may do to its window: open new windows only when the person
// asked and only a few a second, and show its own dialogs without holding
// the window.
#include <gtest/gtest.h>

#include <chrono>

#include "BrowserWindowFixture.h"
#include "browser/PopUps.h"

namespace obre::browser {
namespace {

using namespace std::chrono_literals;
using platform::PageDialog;
using platform::PageDialogKind;

// The rule runs on a clock that starts at a zero time point. A window the page opens without being
// asked for is refused. Then kPopUpsPerSecond asked-for requests, 10 ms apart, all pass, and the
// next one at 100 ms is refused. A request exactly 1000 ms after the first passes again. One at
// 1001 ms is refused, because the later requests of the first burst still fall within the second
// before it.
TEST(PopUpRule, OnlyWhatThePersonAskedForAndAtMostFiveASecond) {
    PopUps popUps;
    const PopUps::Clock::time_point start{};
    EXPECT_FALSE(popUps.mayOpen(false, start)) << "a window the page opens by itself";
    for (int i = 0; i < kPopUpsPerSecond; ++i) EXPECT_TRUE(popUps.mayOpen(true, start + i * 10ms)) << i;
    EXPECT_FALSE(popUps.mayOpen(true, start + 100ms)) << "the sixth within a second";
    EXPECT_TRUE(popUps.mayOpen(true, start + 1000ms)) << "a second after the first";
    EXPECT_FALSE(popUps.mayOpen(true, start + 1001ms));
}

class PagePowers : public BrowserWindowTest {};

// raiseNewWindow2(false) is a window the person did not ask for: the refusal hands the engine null
// and opens no window. The timer's tick does not replace the blocked notice in panel 1.
TEST_F(PagePowers, APopUpTheWindowRefusesOpensNothingAndTheStatusBarSaysSo) {
    auto& w = open();
    EXPECT_EQ(web(w).raiseNewWindow2(false), nullptr);
    EXPECT_EQ(t.program->browserWindows().size(), 1u);
    EXPECT_EQ(w.StatusBar1.panel(1), kPopUpBlocked);
    w.Timer1.fire();
    EXPECT_EQ(w.StatusBar1.panel(1), kPopUpBlocked) << "it stays until the next page";

    EXPECT_NE(web(w).raiseNewWindow2(true), nullptr);
    EXPECT_EQ(t.program->browserWindows().size(), 2u);
}

TEST_F(PagePowers, FromTheSecondDialogOnThePageMayBeStoppedUntilItIsLeft) {
    auto& w = open();
    const PageDialog alert{PageDialogKind::Alert, "example.org", "Hello", ""};
    // Each queued answer pairs the box's result with whether the person took the offer to stop the
    // page's dialogs. The second answer takes it, so the Confirm below shows no box.
    t.host.pageDialogAnswers = {{{true, ""}, false}, {{true, ""}, true}};
    (void)w.web_PageDialog(alert);
    (void)w.web_PageDialog(alert);
    // The stop is offered only from the page's second dialog on.
    EXPECT_EQ(t.host.pageDialogOffersToStop, (std::vector<bool>{false, true}));
    EXPECT_EQ(t.host.pageDialogs.front().title, "The page at example.org says");

    // Stopped: no box, and the page gets Cancel at once.
    const auto answer = w.web_PageDialog({PageDialogKind::Confirm, "example.org", "Sure?", ""});
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(t.host.pageDialogs.size(), 2u);

    // Download begin counts as leaving the page, so the dialog count restarts and the stop is
    // lifted.
    web(w).raiseDownloadBegin();  // the page is left
    t.host.pageDialogAnswers = {{{true, "typed"}, false}};
    const auto prompt = w.web_PageDialog({PageDialogKind::Prompt, "example.org", "Name?", "proposed"});
    EXPECT_EQ(prompt.text, "typed");
    EXPECT_EQ(t.host.pageDialogOffersToStop.back(), false) << "a new page starts counting afresh";
}

TEST_F(PagePowers, ClosingTheWindowDuringAPageDialogClosesTheDialogThenTheWindow) {
    auto& w = open();
    open();  // another window keeps the program running
    // The close arrives while the dialog is still open. The dialog is closed at once, but the
    // window goes only when runLater runs the deferred work.
    t.host.whilePageDialogOpen = [&] { t.program->closeRequested(w); };
    (void)w.web_PageDialog({PageDialogKind::Alert, "example.org", "Hello", ""});
    EXPECT_EQ(t.host.pageDialogsClosed, 1);
    ASSERT_TRUE(t.program->isLoaded(w)) << "the page is still inside its dialog";
    t.host.runLater();
    EXPECT_FALSE(t.program->isLoaded(w));
    EXPECT_EQ(t.program->browserWindows().size(), 1u);
}

}  // namespace
}  // namespace obre::browser
