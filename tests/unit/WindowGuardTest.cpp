// The content guard of one window, as a part: what it refuses, when it asks
// for the page, and what a blocked word in the page does.
#include "browser/WindowGuard.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "browser/WindowBoxes.h"
#include "fakes/TestProgram.h"

namespace obre::browser {
namespace {

// t is declared first because boxes and guard are built from its host and program.
class WindowGuardPart : public ::testing::Test {
protected:
    fakes::TestProgram t;
    platform::Form window{"Form1", "OBRE", 100, 100};
    fakes::FakeCommonDialog cd;
    fakes::FakeWebBrowser web{"web", {}, true};
    WindowBoxes boxes{t.host, window, cd};
    WindowGuard guard{web, boxes, *t.program};

    // A null argument leaves that system file unwritten; readSettings then reads whatever the
    // files hold.
    void settings(const char* autoBlock, const char* manualBlock) {
        if (autoBlock) t.writeSystem("psset1.dat", autoBlock);
        if (manualBlock) t.writeSystem("psset2.dat", manualBlock);
        guard.readSettings();
    }
    // Counts the messages with the text the guard shows when it refuses something.
    int blockedMessages() const {
        return static_cast<int>(std::count_if(t.host.messages.begin(), t.host.messages.end(),
                                              [](const auto& m) { return m.text == "Site Not Allowed!"; }));
    }
};

TEST_F(WindowGuardPart, OffItRefusesNothingAndNeverAsksForThePage) {
    // With no setting files written, readSettings leaves the guard off.
    guard.readSettings();
    EXPECT_FALSE(guard.on());
    EXPECT_FALSE(guard.refusesTyped("naked.example.com"));
    EXPECT_FALSE(guard.refusesAddress("http://naked.example.com/"));
    guard.checkPage();
    EXPECT_EQ(web.sourceRequests, 0);
    EXPECT_EQ(blockedMessages(), 0);
}

TEST_F(WindowGuardPart, TheAutomaticBlockRefusesWordsAndChecksThePageOnTheWay) {
    // The automatic block alone is switched on.
    settings("\"true\"\r\n", nullptr);
    EXPECT_TRUE(guard.refusesTyped("naked.example.com"));
    // A typed address refused for its words never reaches the page check.
    EXPECT_EQ(web.sourceRequests, 0) << "a refused address needs no page check";
    EXPECT_FALSE(guard.refusesTyped("calm.example.com"));
    // A typed address that passes asks the control for the page's source once.
    EXPECT_EQ(web.sourceRequests, 1);
    EXPECT_TRUE(guard.refusesAddress("http://files.test/strip.zip"));
    // One message for each refusal: the typed address and the zip address.
    EXPECT_EQ(blockedMessages(), 2);
}

TEST_F(WindowGuardPart, BlockedSitesAreRefusedByTheirStart) {
    // The manual block list: its first line switches it on, and the lines after it are the sites.
    settings(nullptr, "\"true\"\r\n\"http://bad.example\"\r\n\"zzz\"\r\n\"zzz\"\r\n\"zzz\"\r\n\"zzz\"\r\n\"zzz\"\r\n");
    EXPECT_TRUE(guard.on());
    EXPECT_TRUE(guard.refusesTyped("http://bad.example/page"));
    // The blocked site appears only in the query, not at the start, so the address goes through.
    EXPECT_FALSE(guard.refusesAddress("http://good.example/?http://bad.example"));
    guard.checkPage();
    EXPECT_EQ(web.sourceRequests, 0) << "only the automatic block checks pages";
}

TEST_F(WindowGuardPart, TheAutomaticBlockGivesTheControlTheKeywordTest) {
    guard.readSettings();
    EXPECT_FALSE(web.pageTest);
    settings("\"true\"\r\n", nullptr);
    // Reading settings with the automatic block on hands the control a test for page text; with it
    // off, no test is given.
    ASSERT_TRUE(web.pageTest);
    EXPECT_TRUE(web.pageTest("<p>a striptease</p>"));
    EXPECT_FALSE(web.pageTest("<p>Naked eye</p>")) << "the words keep their letter case";
}

// The page is judged while a box of the window is open; what the check found
// follows once the box has closed, one message however often it is found.
TEST_F(WindowGuardPart, AWordFoundWhileABoxIsOpenEndsTheProgramWhenItCloses) {
    settings("\"true\"\r\n", nullptr);
    // Only the box with this text runs the check, so any other box shown later passes through
    // untouched.
    t.host.whileBoxOpen = [&](const fakes::Message& box) {
        if (box.text != "Something else") return;
        guard.checkPage();
        EXPECT_EQ(web.sourceRequests, 1);
        // Two findings while the box is open still give a single message once the box closes.
        guard.pageChecked(true);
        guard.pageChecked(true);
        EXPECT_FALSE(t.program->ended());
        EXPECT_EQ(blockedMessages(), 0);
    };
    boxes.message("Something else");
    t.host.whileBoxOpen = {};
    EXPECT_TRUE(t.program->ended());
    EXPECT_EQ(blockedMessages(), 1);
}

TEST_F(WindowGuardPart, AFoundWordHidesThePageAtOnce) {
    settings("\"true\"\r\n", nullptr);
    t.host.whileBoxOpen = [&](const fakes::Message& box) {
        if (box.text != "Something else") return;
        // The page is hidden at once, before the box closes and before the program ends.
        guard.pageChecked(true);
        EXPECT_FALSE(web.visible()) << "nothing of the page stays readable behind the box";
    };
    boxes.message("Something else");
    EXPECT_FALSE(web.visible());
    EXPECT_TRUE(t.program->ended());
}

// Every address the engine is about to load is judged as the site reads it;
// a refused page says so once the engine has its answer, a frame stays empty.
TEST_F(WindowGuardPart, LoadsAreJudgedAsTheSiteReadsTheAddress) {
    settings("\"true\"\r\n", "\"true\"\r\n\"http://127.0.0.2\"\r\n");
    struct Case {
        const char* address;
        bool page;
        bool refused;
    };
    // page is true for a page load and false for a frame; the cases refuse for a blocked word
    // hidden in the path or the host, and for the manually blocked site.
    const Case cases[] = {
        {"http://127.0.0.1:8080/p%6Frn-path", true, true},
        {"http://porn.localhost:8080/clean", true, true},
        {"http://127.0.0.2:8080/clean", true, true},
        {"http://127.0.0.2:8080/clean", false, true},
        {"http://127.0.0.1:8080/clean", true, false},
        {"data:text/html,<p>words</p>", true, false},
    };
    for (const auto& c : cases) EXPECT_EQ(guard.refusesLoad(c.address, c.page), c.refused) << c.address;
    // Refusals are only reported once the host runs its queued work.
    EXPECT_EQ(blockedMessages(), 0) << "not inside the engine's question";
    t.host.runLater();
    EXPECT_EQ(blockedMessages(), 1) << "one message for the refused pages, none for the frame";
    EXPECT_FALSE(t.program->ended());
    // A refusal after the queue has run queues another message.
    EXPECT_TRUE(guard.refusesLoad("http://127.0.0.2/", true));
    t.host.runLater();
    EXPECT_EQ(blockedMessages(), 2);
}

TEST_F(WindowGuardPart, WithoutTheGuardEveryLoadGoesAhead) {
    guard.readSettings();
    // With the guard off, no check refuses anything and nothing is queued to report.
    EXPECT_FALSE(guard.refusesLoad("http://porn.example/", true));
    EXPECT_FALSE(guard.refusesPageText("free porn here"));
    EXPECT_FALSE(guard.refusesText("porn"));
    t.host.runLater();
    EXPECT_EQ(blockedMessages(), 0);
}

TEST_F(WindowGuardPart, APageBoxWithABlockedWordIsAFindOfThePageCheck) {
    settings("\"true\"\r\n", nullptr);
    EXPECT_FALSE(guard.refusesPageText("Are you sure?"));
    // A page box with a blocked word is treated as a find of the page check: the program ends and
    // one message is shown, with no box open to wait for.
    EXPECT_TRUE(guard.refusesPageText("free porn here"));
    EXPECT_TRUE(t.program->ended());
    EXPECT_EQ(blockedMessages(), 1);
}

TEST_F(WindowGuardPart, TextForTheTextViewIsRefusedAndTheProgramGoesOn) {
    settings("\"true\"\r\n", nullptr);
    EXPECT_FALSE(guard.refusesText("a shopping list"));
    // Text meant for the text view is refused with the message, but unlike a page find the program
    // keeps running.
    EXPECT_TRUE(guard.refusesText("they were naked"));
    EXPECT_EQ(blockedMessages(), 1);
    EXPECT_FALSE(t.program->ended());
}

TEST_F(WindowGuardPart, ACleanVerdictChangesNothing) {
    settings("\"true\"\r\n", nullptr);
    // A clean verdict neither ends the program nor shows a message.
    guard.pageChecked(false);
    EXPECT_FALSE(t.program->ended());
    EXPECT_EQ(blockedMessages(), 0);
}

}  // namespace
}  // namespace obre::browser
