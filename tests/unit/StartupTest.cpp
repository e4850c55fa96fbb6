// Start-up and shutdown of a browser window: where the start page comes
// from, what the settings files look like afterwards.
#include <gtest/gtest.h>

#include "fakes/TestProgram.h"
#include "settings/Files.h"

namespace obre {
namespace {

using fakes::TestProgram;
// Kept as a std::string so it can be joined into the expected file contents.
const std::string kDefault(settings::kDefaultHomepage);

class StartupTest : public ::testing::Test {
protected:
    TestProgram t;
    // Opens one window, checks that it navigated exactly once, and returns that address, or an
    // empty string if it never navigated.
    std::string startPageOfNewWindow() {
        auto& w = t.openWindow();
        EXPECT_EQ(TestProgram::web(w).navigated.size(), 1u);
        return TestProgram::web(w).navigated.empty() ? "" : TestProgram::web(w).navigated.front();
    }
};

TEST_F(StartupTest, FirstStartSeedsRmAndDataAndOpensTheDefaultHomepage) {
    auto& w = t.openWindow();
    EXPECT_EQ(TestProgram::web(w).navigated, std::vector<std::string>{kDefault});
    // rm.dat is seeded with mode 1, where the first line of data.dat decides the start page, and
    // data.dat is seeded with the built-in homepage. Each is one quoted line.
    EXPECT_EQ(t.readApp("rm.dat"), "\"1\"\r\n");
    EXPECT_EQ(t.readApp("data.dat"), "\"" + kDefault + "\"\r\n");
    // A plain start records no history and leaves no hand-off file.
    EXPECT_FALSE(t.appExists("history.txt"));
    EXPECT_FALSE(t.appExists("url.dat"));
    EXPECT_EQ(w.Text1.text(), kDefault);
    EXPECT_EQ(w.Text1.items(), std::vector<std::string>{kDefault});
    EXPECT_TRUE(w.textView().seenWebAddress());
    EXPECT_TRUE(w.pageViewShown());
    EXPECT_EQ(w.StatusBar1.panel(4), "Html Mode");
    EXPECT_TRUE(TestProgram::web(w).registeredAsBrowser);
}

TEST_F(StartupTest, HomepageModeUsesFirstLineOfDataAndGrowsTheSeededFiles) {
    t.writeApp("data.dat", "\"http://home.example.org/\"\r\n");
    EXPECT_EQ(startPageOfNewWindow(), "http://home.example.org/");
    EXPECT_EQ(startPageOfNewWindow(), "http://home.example.org/");
    // Each new window's seeded read appends one default line to data.dat and one "1" line to
    // rm.dat, while the first line still decides the page.
    EXPECT_EQ(t.readApp("data.dat"),
              "\"http://home.example.org/\"\r\n\"" + kDefault + "\"\r\n\"" + kDefault + "\"\r\n");
    EXPECT_EQ(t.readApp("rm.dat"), "\"1\"\r\n\"1\"\r\n");
}

TEST_F(StartupTest, LastVisitedModeWithAndWithoutEndDat) {
    // Mode 2 starts on the address recorded in end.dat.
    t.writeApp("rm.dat", "2\r\n");
    t.writeApp("data.dat", "\"http://home.example.org/\"\r\n");
    // Mode 2 ignores the homepage in data.dat completely.
    EXPECT_EQ(startPageOfNewWindow(), kDefault) << "no end.dat: the built-in homepage";

    // end.dat holds a plain unquoted line, so a comma inside it does not split the field.
    t.writeApp("end.dat", "http://last.example.com/a?x=1,2\r\n");
    EXPECT_EQ(startPageOfNewWindow(), "http://last.example.com/a?x=1,2") << "comes back whole, comma and all";
    EXPECT_EQ(t.readApp("data.dat"), "\"http://home.example.org/\"\r\n") << "mode 2 does not seed data.dat";
}

TEST_F(StartupTest, PerSessionHistoryIsEmptiedOnNormalStartOnly) {
    // A startm.dat of 1 empties the history at a normal start.
    t.writeApp("startm.dat", "1\r\n");
    t.writeApp("history.txt", "old.com\r\n");
    t.openWindow();
    EXPECT_EQ(t.readApp("history.txt"), "");

    t.writeApp("history.txt", "kept.com\r\n");
    // A handed address does not count as a normal start, so the history is kept.
    t.writeApp("url.dat", "\"http://handed.example.net/\"\r\n");
    EXPECT_EQ(startPageOfNewWindow(), "http://handed.example.net/");
    EXPECT_EQ(t.readApp("history.txt"), "kept.com\r\n");
}

TEST_F(StartupTest, RecordAllAndUnreadableHistoryModeKeepHistory) {
    t.writeApp("history.txt", "old.com\r\n");
    t.writeApp("startm.dat", "2\r\n");
    t.openWindow();
    // Mode 2 keeps the history, and so does an empty startm.dat, which gives no mode to read.
    t.writeApp("startm.dat", "");
    t.openWindow();
    EXPECT_EQ(t.readApp("history.txt"), "old.com\r\n");
}

TEST_F(StartupTest, HandedAddressWinsOverModeTwoAndIsTakenOnce) {
    t.writeApp("rm.dat", "2\r\n");
    // The handed address wins over mode 2's last address. Once it has been taken, the next window
    // falls back to end.dat.
    t.writeApp("end.dat", "http://last.example.com/\r\n");
    t.writeApp("url.dat", "\"http://handed.example.net/\"\r\n");
    EXPECT_EQ(startPageOfNewWindow(), "http://handed.example.net/");
    EXPECT_FALSE(t.appExists("url.dat"));
    EXPECT_EQ(startPageOfNewWindow(), "http://last.example.com/");
}

TEST_F(StartupTest, HandedCheckMeansNormalStart) {
    t.writeApp("url.dat", "\"check\"\r\n");
    EXPECT_EQ(startPageOfNewWindow(), kDefault);
    EXPECT_FALSE(t.appExists("url.dat"));
}

TEST_F(StartupTest, GuardSettingsAreReadFromTheSystemFolder) {
    t.writeSystem("psset1.dat", "\"true\"\r\n");
    // The first line of psset2.dat switches the manual block; the lines after it fill the
    // six-entry site list, and unused entries are left empty.
    t.writeSystem("psset2.dat", "\"true\"\r\n\"http://a.com\"\r\n\"b\"\r\n");
    auto& w = t.openWindow();
    EXPECT_TRUE(w.guard().settings().autoBlock);
    EXPECT_TRUE(w.guard().settings().manualBlock);
    EXPECT_EQ(w.guard().settings().sites, (std::array<std::string, 6>{"http://a.com", "b", "", "", "", ""}));

    // Only the exact lower-case "true" turns a block on, so "TRUE" leaves the automatic block off.
    t.writeSystem("psset1.dat", "\"TRUE\"\r\n");
    // With the manual block off, the site list stays empty even though a site follows in the file.
    t.writeSystem("psset2.dat", "\"false\"\r\n\"http://a.com\"\r\n");
    auto& second = t.openWindow();
    EXPECT_FALSE(second.guard().settings().autoBlock);
    EXPECT_FALSE(second.guard().settings().manualBlock);
    EXPECT_EQ(second.guard().settings().sites, (std::array<std::string, 6>{}));
}

TEST_F(StartupTest, ClosingRecordsTheAddressBoxAsOnePlainLine) {
    auto& w = t.openWindow();
    w.Text1.setText("two words, and a comma");
    t.program->closeRequested(w);
    // end.dat gets the box's text as one unquoted line, with its comma kept.
    EXPECT_EQ(t.readApp("end.dat"), "two words, and a comma\r\n");
    EXPECT_EQ(t.host.quits, 1) << "the last window closed ends the program";
}

TEST_F(StartupTest, ClosingStillWorksWhenEndDatCannotBeWritten) {
    auto& w = t.openWindow();
    // A folder at end.dat's path makes the write fail, yet closing must still finish.
    std::filesystem::create_directory(t.app("end.dat"));  // a folder in the way of the file
    t.program->closeRequested(w);
    EXPECT_TRUE(t.program->browserWindows().empty());
}

TEST_F(StartupTest, EndingAtOnceRunsNoShutdownSteps) {
    t.openWindow();
    t.openWindow();
    // endAtOnce skips the close steps: no end.dat is written, and the program quits only once.
    t.program->endAtOnce();
    EXPECT_FALSE(t.appExists("end.dat"));
    EXPECT_EQ(t.host.quits, 1);
}

TEST_F(StartupTest, ResizeWritesPlacementAndFitsThePage) {
    auto& w = t.openWindow();
    w.placement = {1500, 1200, 9240, 7500, 9000, 6585};
    w.Form_Resize();
    // Only the four window-placement keys are saved, in this order.
    EXPECT_EQ(t.host.savedKeys, (std::vector<std::string>{"MainLeft", "MainTop", "MainWidth", "MainHeight"}));
    EXPECT_EQ(t.host.settings["Settings/MainLeft"], "1500");
    EXPECT_EQ(t.host.settings["Settings/MainHeight"], "7500");
    EXPECT_EQ(w.web.rect().width, 8900);
    EXPECT_EQ(w.web.rect().top, 600);
    EXPECT_EQ(w.web.rect().height, 6585 - 600 - 255) << "down to the status bar";
    EXPECT_EQ(w.StatusBar1.rect().top, 6585 - 255);

    // The width is still saved, while the page keeps the size it got from the earlier resize.
    w.placement = {10, 20, 160, 30, 0, 0};  // minimised
    w.Form_Resize();
    EXPECT_EQ(t.host.settings["Settings/MainWidth"], "160");
    EXPECT_EQ(w.web.rect().width, 8900) << "a minimised window keeps the page's size";
}

}  // namespace
}  // namespace obre
