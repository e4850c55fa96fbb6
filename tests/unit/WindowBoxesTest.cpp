// The one way a browser window opens a box: it knows while one is open, and
// what waits for the boxes to close runs once they have.
#include "browser/WindowBoxes.h"

#include <gtest/gtest.h>

#include "fakes/FakeControls.h"
#include "fakes/FakeHost.h"

namespace obre::browser {
namespace {

// The members are built in declaration order, so host, window and cd already exist when boxes
// takes them, which it needs because it is handed all three at construction.
class WindowBoxesTest : public ::testing::Test {
protected:
    fakes::FakeHost host;
    platform::Form window{"Form1", "OBRE", 100, 100};
    fakes::FakeCommonDialog cd;
    WindowBoxes boxes{host, window, cd};
};

TEST_F(WindowBoxesTest, ABoxCountsAsOpenWhileItIsAndWhatWaitsRunsAfterItInOrder) {
    std::vector<std::string> ran;
    // The fake host runs this while the message box is on screen, so the two callbacks queued here
    // must wait; they have not run by the check below.
    host.whileBoxOpen = [&](const fakes::Message&) {
        EXPECT_TRUE(boxes.anyOpen());
        boxes.whenNoneOpen([&] { ran.push_back("first"); });
        boxes.whenNoneOpen([&] { ran.push_back("second"); });
        EXPECT_TRUE(ran.empty());
    };
    boxes.message("Hello");
    // Once message returns the box has closed, and the queued callbacks have run in the order they
    // were queued.
    EXPECT_FALSE(boxes.anyOpen());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // With no box open, a callback passed to whenNoneOpen runs before the call returns.
    boxes.whenNoneOpen([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran.back(), "at once");
}

TEST_F(WindowBoxesTest, ALentDialogIsAnOpenBoxAndKeepsNoSettingsOfItsBorrower) {
    {
        // The handle from dialog() counts as an open box for as long as it lives.
        auto dialog = boxes.dialog();
        EXPECT_TRUE(boxes.anyOpen());
        dialog->Filter = "Text|*.txt";
        dialog->DialogTitle = "Choose a font";
        dialog->Flags = 259;
        dialog->FileName = "/tmp/a.txt";
    }
    // Leaving the scope ends the loan: the count drops, and Filter, DialogTitle and Flags are back
    // to the values checked below, whatever the borrower set.
    EXPECT_FALSE(boxes.anyOpen());
    EXPECT_EQ(cd.Filter, "All Files");
    EXPECT_EQ(cd.DialogTitle, "");
    EXPECT_EQ(cd.Flags, 0);
}

TEST_F(WindowBoxesTest, EveryKindOfBoxCounts) {
    int open = 0;
    // Each kind of box adds one to open if anyOpen is true while the fake host shows it; the
    // queued answers give the fake host a reply for the yes/no and save questions.
    host.whileBoxOpen = [&](const fakes::Message&) { open += boxes.anyOpen(); };
    host.yesNoAnswers = {true};
    host.saveAnswers = {platform::SaveAnswer::Cancel};
    host.whilePageDialogOpen = [&] { open += boxes.anyOpen(); };
    boxes.message("a");
    (void)boxes.askYesNo("b");
    (void)boxes.askToSave("c");
    (void)boxes.pageDialog("The page says", {}, false);
    // Four kinds, four counts.
    EXPECT_EQ(open, 4);
    EXPECT_FALSE(boxes.anyOpen());
}

}  // namespace
}  // namespace obre::browser
