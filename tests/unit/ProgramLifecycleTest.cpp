// When the program ends: once no window is left on screen, whether the last
// one was closed or hidden, and never while a handler that hid its window
// goes on to show another.
#include "options/Form2.h"
#include "unit/BookmarkFixture.h"

namespace obre::bookmarks::testing {
namespace {

class LifecycleTest : public BookmarkTest {
protected:
    options::Form2& showOptions() {
        window->options.click();
        return the<options::Form2>();
    }
    // The browser window goes as the user closes it.
    void closeBrowserWindow() {
        program().closeRequested(*window);
        window = nullptr;
    }
    // The handler that ran has returned to the event loop.
    void handlerReturns() { t.host.runLater(); }
};

TEST_F(LifecycleTest, ConfirmingOptionsAfterTheLastBrowserWindowClosedEndsTheProgram) {
    auto& dialog = showOptions();
    closeBrowserWindow();
    handlerReturns();
    EXPECT_FALSE(program().ended()) << "the options dialog is still on screen";
    EXPECT_EQ(t.host.quits, 0);
    EXPECT_TRUE(program().isShown(dialog));

    dialog.confirm.click();
    handlerReturns();
    EXPECT_TRUE(program().ended());
    EXPECT_EQ(t.host.quits, 1);
    EXPECT_EQ(program().loaded<options::Form2>(), nullptr) << "no hidden window is left behind";
    EXPECT_EQ(t.host.messages.back().text, "Options Saved!");
}

TEST_F(LifecycleTest, ClosingTheOptionsDialogLastEndsTheProgram) {
    auto& dialog = showOptions();
    closeBrowserWindow();
    EXPECT_FALSE(program().ended());
    program().closeRequested(dialog);
    EXPECT_TRUE(program().ended());
    EXPECT_EQ(t.host.quits, 1);
}

TEST_F(LifecycleTest, HidingADialogWhileABrowserWindowIsOpenKeepsTheProgram) {
    auto& dialog = showOptions();
    dialog.confirm.click();
    handlerReturns();
    EXPECT_FALSE(program().isShown(dialog));
    EXPECT_FALSE(program().ended());
    EXPECT_EQ(t.host.quits, 0);
    EXPECT_TRUE(program().isShown(*window));
}

TEST_F(LifecycleTest, TheLauncherHidingItselfForTheCreationWindowKeepsTheProgram) {
    auto& launcher = openLauncher();
    closeBrowserWindow();
    launcher.Text1.setText("cat");
    launcher.Text2.setText("pw");
    launcher.Command2.click();
    handlerReturns();
    EXPECT_FALSE(program().ended());
    EXPECT_EQ(t.host.quits, 0);
    EXPECT_FALSE(program().isShown(launcher));
    EXPECT_TRUE(program().isShown(the<create>()));

    // The creation window, hidden in its turn for the site entry.
    the<create>().no.setText("1");
    the<create>().Command1.click();
    handlerReturns();
    EXPECT_FALSE(program().ended());
    EXPECT_TRUE(program().isShown(the<adder>()));
}

TEST_F(LifecycleTest, LaunchingFromTheSearchWindowAfterTheLastBrowserWindowClosedOpensOne) {
    writeCategory("cat", headerLine({1, "pw"}) + "\r\n" + siteLine({"news", "http://news.example/"}) + "\r\n");
    auto& launcher = openLauncher();
    closeBrowserWindow();
    launcher.Text1.setText("cat");
    launcher.Text2.setText("pw");
    launcher.Command1.click();
    auto& search = the<searcher>();
    search.lbls.setText("news");
    search.ss.click();

    search.l.click();
    handlerReturns();
    // Nothing on screen during the pause, and still the program runs on.
    EXPECT_FALSE(program().ended());
    EXPECT_EQ(t.host.quits, 0);
    ASSERT_TRUE(search.launchTimer.enabled());
    t.host.clock += std::chrono::milliseconds(search.launchTimer.interval());
    search.launchTimer.fire();
    handlerReturns();
    EXPECT_FALSE(program().ended());
    EXPECT_EQ(t.host.quits, 0);
    ASSERT_EQ(program().browserWindows().size(), 1u);
    EXPECT_TRUE(program().isShown(*program().browserWindows().front()));
    EXPECT_FALSE(program().isShown(search));
}

TEST_F(LifecycleTest, ACallLeftForLaterDoesNothingOnceTheProgramIsGone) {
    auto& dialog = showOptions();
    closeBrowserWindow();
    dialog.confirm.click();
    ASSERT_FALSE(t.host.laterCalls.empty());
    t.program.reset();
    handlerReturns();
    EXPECT_EQ(t.host.quits, 0);
}

}  // namespace
}  // namespace obre::bookmarks::testing
