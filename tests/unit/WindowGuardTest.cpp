// The content guard of one window, as a part: what it refuses, when it asks
// for the page, and what a blocked word in the page does.
#include "browser/WindowGuard.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "browser/WindowBoxes.h"
#include "fakes/TestProgram.h"

namespace obre::browser {
namespace {

class WindowGuardPart : public ::testing::Test {
protected:
    fakes::TestProgram t;
    platform::Form window{"Form1", "OBRE", 100, 100};
    fakes::FakeCommonDialog cd;
    fakes::FakeWebBrowser web{"web", {}, true};
    WindowBoxes boxes{t.host, window, cd};
    WindowGuard guard{web, boxes, *t.program};

    void settings(const char* autoBlock, const char* manualBlock) {
        if (autoBlock) t.writeSystem("psset1.dat", autoBlock);
        if (manualBlock) t.writeSystem("psset2.dat", manualBlock);
        guard.readSettings();
    }
    int blockedMessages() const {
        return static_cast<int>(std::count_if(t.host.messages.begin(), t.host.messages.end(),
                                              [](const auto& m) { return m.text == "Site Not Allowed!"; }));
    }
};

TEST_F(WindowGuardPart, OffItRefusesNothingAndNeverAsksForThePage) {
    guard.readSettings();
    EXPECT_FALSE(guard.on());
    EXPECT_FALSE(guard.refusesTyped("naked.example.com"));
    EXPECT_FALSE(guard.refusesAddress("http://naked.example.com/"));
    guard.checkPage();
    EXPECT_EQ(web.sourceRequests, 0);
    EXPECT_EQ(blockedMessages(), 0);
}

TEST_F(WindowGuardPart, TheAutomaticBlockRefusesWordsAndChecksThePageOnTheWay) {
    settings("\"true\"\r\n", nullptr);
    EXPECT_TRUE(guard.refusesTyped("naked.example.com"));
    EXPECT_EQ(web.sourceRequests, 0) << "a refused address needs no page check";
    EXPECT_FALSE(guard.refusesTyped("calm.example.com"));
    EXPECT_EQ(web.sourceRequests, 1);
    EXPECT_TRUE(guard.refusesAddress("http://files.test/strip.zip"));
    EXPECT_EQ(blockedMessages(), 2);
}

TEST_F(WindowGuardPart, BlockedSitesAreRefusedByTheirStart) {
    settings(nullptr, "\"true\"\r\n\"http://bad.example\"\r\n\"zzz\"\r\n\"zzz\"\r\n\"zzz\"\r\n\"zzz\"\r\n\"zzz\"\r\n");
    EXPECT_TRUE(guard.on());
    EXPECT_TRUE(guard.refusesTyped("http://bad.example/page"));
    EXPECT_FALSE(guard.refusesAddress("http://good.example/?http://bad.example"));
    guard.checkPage();
    EXPECT_EQ(web.sourceRequests, 0) << "only the automatic block checks pages";
}

TEST_F(WindowGuardPart, AWordInThePageEndsTheProgramButNotWhileABoxIsOpen) {
    settings("\"true\"\r\n", nullptr);
    web.source = "<p>a striptease</p>";
    t.host.whileBoxOpen = [&](const fakes::Message&) {
        guard.checkPage();
        EXPECT_EQ(web.sourceRequests, 0);
        guard.sourceArrived();
        EXPECT_FALSE(t.program->ended());
    };
    boxes.message("Something else");
    t.host.whileBoxOpen = {};
    guard.checkPage();
    ASSERT_EQ(web.sourceRequests, 1);
    guard.sourceArrived();  // the page's markup has come
    EXPECT_TRUE(t.program->ended());
    EXPECT_EQ(blockedMessages(), 1);
}

}  // namespace
}  // namespace obre::browser
