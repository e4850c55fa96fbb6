// What a site asks of the browser window: signing in, permissions, and going
// on to a site of unconfirmed identity; what the guard allows of them, and
// that no answer is written anywhere.
#include <gtest/gtest.h>

#include <set>

#include "BrowserWindowFixture.h"
#include "browser/SiteQuestionTexts.h"

namespace obre::browser {
namespace {

using platform::PagePermission;

TEST(SiteQuestionsText, SignInNamesWhoAsksAndTheRealm) {
    struct Case {
        platform::SignInRequest request;
        std::string prompt;
    };
    for (const Case& c : {Case{{"example.org", "Members", false}, "The site example.org asks you to sign in to \"Members\"."},
                          Case{{"proxy.lan", "Squid", true}, "The proxy proxy.lan asks you to sign in to \"Squid\"."},
                          Case{{"example.org", "", false}, "The site example.org asks you to sign in."}}) {
        // The third request field chooses between the site wording and the proxy wording. An empty
        // realm drops the quoted realm clause and its "to".
        EXPECT_EQ(questions::signInPrompt(c.request), c.prompt);
    }
}

TEST(SiteQuestionsText, EachPermissionHasItsOwnWords) {
    const PagePermission all[] = {PagePermission::Camera,        PagePermission::Microphone,
                                  PagePermission::CameraAndMicrophone, PagePermission::Location,
                                  PagePermission::Notifications, PagePermission::Screen,
                                  PagePermission::MouseLock};
    std::set<std::string> names;
    for (const auto what : all) names.insert(questions::permissionName(what));
    // The names go into a set, so two permissions sharing the same words would make the set
    // smaller than the count.
    EXPECT_EQ(names.size(), std::size(all));
    // The question adds a fixed closing line to the permission's words, saying the answer lasts
    // only for this window.
    EXPECT_EQ(questions::permissionQuestion("maps.test", PagePermission::Location),
              "The site maps.test asks to use your location.\n\nAllow it? The answer holds for this window until it "
              "closes.");
}

// Adds nothing to BrowserWindowTest; it only gives these window tests their own suite name.
class SiteQuestionsWindow : public BrowserWindowTest {
protected:
};

TEST_F(SiteQuestionsWindow, SignInAnswerGoesToTheSiteAndNowhereElse) {
    auto& w = open();
    // The fake host answers each sign-in box with the next entry from this queue.
    t.host.signInAnswers.push_back(platform::SignIn{"alice", "pa55word"});
    const auto answer = w.web_SignInRequested({"club.test", "Club", false});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->user, "alice");
    EXPECT_EQ(answer->password, "pa55word");
    ASSERT_EQ(t.host.signInRequests.size(), 1u);
    EXPECT_EQ(t.host.signInRequests[0].prompt, "The site club.test asks you to sign in to \"Club\".");
    EXPECT_EQ(t.host.signInRequests[0].title, "Sign in");
    // The password shows up neither in the history nor in any saved setting.
    EXPECT_EQ(history().find("pa55word"), std::string::npos);
    EXPECT_TRUE(t.host.settings.empty());

    t.host.signInAnswers.push_back(std::nullopt);
    // A cancelled box, queued as nullopt, gives the site no answer.
    EXPECT_FALSE(w.web_SignInRequested({"club.test", "Club", false}));
}

// The site asks again before a page has loaded: the name or password was
// refused. The box says so and keeps the name; after a page, a sign-in is new.
TEST_F(SiteQuestionsWindow, AskedAgainTheBoxSaysTheAnswerWasRefusedAndKeepsTheName) {
    auto& w = open();
    t.host.signInAnswers = {platform::SignIn{"alice", "wrong"}, platform::SignIn{"alice", "right"},
                            platform::SignIn{"bob", "x"}};
    (void)w.web_SignInRequested({"club.test", "Club", false});
    (void)w.web_SignInRequested({"club.test", "Club", false});
    // A finished page load closes the retry window, so the next request counts as a new sign-in.
    web(w).raiseDownloadComplete();
    (void)w.web_SignInRequested({"club.test", "Club", false});
    ASSERT_EQ(t.host.signInRequests.size(), 3u);
    // The second request, made before any page loaded, gets the refusal text and a blank line in
    // front of the normal prompt.
    EXPECT_EQ(t.host.signInRequests[1].prompt, std::string(questions::kSignInRefused) +
                                                   "\n\nThe site club.test asks you to sign in to \"Club\".");
    // The name filled into each box: none at first, the previous answer's user on the retry, and
    // none again once a page has loaded.
    EXPECT_EQ(t.host.signInUsers, (std::vector<std::string>{"", "alice", ""}));
    EXPECT_EQ(t.host.signInRequests[2].prompt, "The site club.test asks you to sign in to \"Club\".");
}

TEST_F(SiteQuestionsWindow, PermissionOnlyWithYes) {
    auto& w = open();
    for (const bool yes : {false, true}) {
        t.host.yesNoAnswers.push_back(yes);
        // The result is the answer itself, and the question is asked on both requests, so a No
        // from earlier is not remembered.
        EXPECT_EQ(w.web_PermissionRequested("cam.test", PagePermission::Camera), yes);
    }
    ASSERT_EQ(t.host.questions.size(), 2u);
    // rfind from position 0 checks that the text begins with this sentence.
    EXPECT_EQ(t.host.questions[0].text.rfind("The site cam.test asks to use your camera.", 0), 0u);
    EXPECT_EQ(t.host.questions[0].title, "Permission");
    EXPECT_TRUE(t.host.settings.empty());
}

TEST_F(SiteQuestionsWindow, UnconfirmedSiteAskedOnlyOutsideTheGuard) {
    struct Case {
        bool autoBlock, manualBlock, mayGoOn;
        bool asked;
    };
    // Only the first case, with both blocks off and an error that may be passed, shows the
    // question. Either block being on, or an error that may not be passed, refuses without asking.
    for (const Case& c : {Case{false, false, true, true}, Case{true, false, true, false},
                          Case{false, true, true, false}, Case{false, false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.autoBlock << c.manualBlock << c.mayGoOn);
        fakes::TestProgram program;
        if (c.autoBlock) program.writeSystem("psset1.dat", "\"true\"\r\n");
        // psset1.dat turns on the automatic block, and psset2.dat turns on the manual block, with
        // its site list on the lines after the first.
        if (c.manualBlock) program.writeSystem("psset2.dat", "\"true\"\r\n\"other.test\"\r\n");
        // Each case gets its own program, so one case's guard files cannot reach the next.
        auto& w = program.program->openBrowserWindow();
        // The person would say Yes: only the guard and the error's kind stop it.
        program.host.yesNoAnswers.push_back(true);
        // The last argument tells whether this error lets the person go on at all.
        const bool goOn = w.web_CertificateError("https://self.test/", "self.test", "Not trusted", c.mayGoOn);
        EXPECT_EQ(goOn, c.asked);
        ASSERT_EQ(program.host.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(program.host.questions[0].text.rfind("Go on to self.test anyway?", 0), 0u);
            // The error's reason is quoted in the question.
            EXPECT_NE(program.host.questions[0].text.find("Reason: Not trusted"), std::string::npos);
        }
    }
}

TEST_F(SiteQuestionsWindow, UnconfirmedSiteNoStaysRefused) {
    auto& w = open();
    t.host.yesNoAnswers.push_back(false);
    // A No comes back as false, so the page does not go on.
    EXPECT_FALSE(w.web_CertificateError("https://self.test/", "self.test", "Not trusted", true));
}

}  // namespace
}  // namespace obre::browser

namespace obre::browser {
namespace {

// The engine lets every window go on to a host once one window has: each
// window's page from that host is marked, and no other host's.
TEST_F(SiteQuestionsWindow, AHostGoneOnToIsNotSecureInEveryWindow) {
    auto& first = open();
    auto& second = open();
    // Loads a page from the given host into window w and returns the badge text its address box
    // then shows.
    auto badgeOn = [this](Form1& w, const std::string& host) {
        web(w).locationURL = "https://" + host + "/";
        web(w).locationHost = host;
        web(w).raiseDownloadComplete();
        return w.Text1.badge().text;
    };
    t.host.yesNoAnswers.push_back(false);
    // The refused host is still checked below: its page must not be marked.
    ASSERT_FALSE(first.web_CertificateError("https://other.test/", "other.test", "Not trusted", true));
    t.host.yesNoAnswers.push_back(true);
    // Only this Yes, given in the first window, marks self.test.
    ASSERT_TRUE(first.web_CertificateError("https://self.test/", "self.test", "Not trusted", true));
    // The second window was never asked, yet it shows the same badge for self.test.
    for (Form1* w : {&first, &second}) {
        EXPECT_EQ(badgeOn(*w, "self.test"), "Not secure");
        EXPECT_EQ(badgeOn(*w, "other.test"), "Secure connection");
    }
}

}  // namespace
}  // namespace obre::browser
