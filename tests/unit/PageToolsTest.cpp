// The page tools of the browser window: zoom steps, the find bar and its
// count, full screen at the page's request and by key, the address box's
// connection sign, and that none of them navigates or writes history.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "BrowserWindowFixture.h"
#include "browser/PageToolRules.h"

namespace obre::browser {
namespace {

TEST(ZoomSteps, StepUpAndDownThroughTheLevels) {
    struct Case {
        int from, in, out;
    };
    for (const Case& c : {Case{100, 110, 90}, Case{25, 33, 25}, Case{500, 500, 400}, Case{90, 100, 80},
                          Case{67, 75, 50}, Case{105, 110, 100}, Case{10, 25, 25}, Case{600, 500, 500}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(zoomIn(c.from), c.in);
        EXPECT_EQ(zoomOut(c.from), c.out);
    }
    // Every level is reached from 100 and back, one step at a time.
    int up = 100, steps = 0;
    while (zoomIn(up) != up) up = zoomIn(up), ++steps;
    int down = up;
    while (zoomOut(down) != down) down = zoomOut(down), ++steps;
    EXPECT_EQ(up, 500);
    EXPECT_EQ(down, 25);
    EXPECT_EQ(steps, 9 + 16);
}

TEST(ZoomSteps, StatusTextOnlyAwayFromTheNormalSize) {
    EXPECT_EQ(zoomText(100), "");
    EXPECT_EQ(zoomText(110), "Zoom 110%");
    EXPECT_EQ(zoomText(25), "Zoom 25%");
}

TEST(FindCount, TextOfTheResult) {
    EXPECT_EQ(findCountText("bird", 1, 5), "1 of 5");
    EXPECT_EQ(findCountText("bird", 5, 5), "5 of 5");
    EXPECT_EQ(findCountText("bird", 0, 0), "No matches");
    EXPECT_EQ(findCountText("bird", 0, 3), "1 of 3");  // a match the engine has not chosen yet
    EXPECT_EQ(findCountText("", 0, 0), "");
}

TEST(ConnectionSign, ByTheSchemeOfTheAddress) {
    struct Case {
        const char* address;
        Connection expected;
    };
    for (const Case& c : {Case{"https://example.com/", Connection::Secure}, Case{"HTTPS://example.com/", Connection::Secure},
                          Case{"http://example.com/", Connection::NotSecure}, Case{"Http://x/", Connection::NotSecure},
                          Case{"file:///tmp/a.html", Connection::None}, Case{"about:blank", Connection::None},
                          Case{"data:text/html,x", Connection::None}, Case{"", Connection::None},
                          Case{"httpsx://a/", Connection::None}, Case{"/tmp/https://a", Connection::None}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(connectionOf(c.address), c.expected);
    }
}

TEST(ConnectionSign, AnHttpsPageNeedsAHostOfConfirmedIdentity) {
    const std::set<std::string> unconfirmed{"self.test"};
    struct Case {
        const char* address;
        const char* host;
        Connection expected;
    };
    for (const Case& c : {Case{"https://example.com/", "example.com", Connection::Secure},
                          Case{"https://self.test/", "self.test", Connection::NotSecure},
                          // OBRE's own page for an address it could not open.
                          Case{"https://bad address", "", Connection::NotSecure},
                          Case{"http://self.test/", "self.test", Connection::NotSecure},
                          Case{"file:///tmp/a.html", "", Connection::None}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(connectionOf(c.address, c.host, unconfirmed), c.expected);
    }
}

class PageTools : public BrowserWindowTest {
protected:
    Form1& openSized() {
        Form1& w = open();
        w.placement = {0, 0, 9000, 8000, 8000, 7000};
        w.Form_Resize();
        return w;
    }
    static std::vector<std::string> finds(Form1& w) {
        std::vector<std::string> result;
        for (const auto& call : web(w).calls) {
            if (call.starts_with("Find")) result.push_back(call);
        }
        return result;
    }
};

TEST_F(PageTools, FindBarOpensBelowThePageFindsAsYouTypeAndCloses) {
    Form1& w = openSized();
    const int fullHeight = w.web.rect().height;
    const auto navigatedBefore = web(w).navigated;
    const std::string historyBefore = history();
    EXPECT_FALSE(w.findbar.visible());

    press(w, "Ctrl+F");
    ASSERT_TRUE(w.findbar.visible());
    // The bar lies between the page and the status bar.
    EXPECT_LT(w.web.rect().height, fullHeight);
    EXPECT_EQ(w.web.rect().top + w.web.rect().height, w.findbar.rect().top);
    EXPECT_EQ(w.findbar.rect().top + w.findbar.rect().height, w.StatusBar1.rect().top);

    w.findtext.userEdit("b");
    w.findtext.userEdit("bird");
    EXPECT_EQ(finds(w), (std::vector<std::string>{"Find:b", "Find:bird"}));
    web(w).raiseFindResult(1, 5);
    EXPECT_EQ(w.findcount.caption(), "1 of 5");
    w.findtext.keyPress(13);
    press(w, "F3");
    press(w, "Shift+F3");
    w.findprev.click();
    w.findnext.click();
    EXPECT_EQ(finds(w), (std::vector<std::string>{"Find:b", "Find:bird", "Find:bird", "Find:bird", "FindBack:bird",
                                                  "FindBack:bird", "Find:bird"}));
    web(w).raiseFindResult(0, 0);
    EXPECT_EQ(w.findcount.caption(), "No matches");

    // Esc closes the bar first; the page is not stopped.
    press(w, "Esc");
    EXPECT_FALSE(w.findbar.visible());
    EXPECT_EQ(finds(w).back(), "Find:");  // the highlight goes
    EXPECT_EQ(w.web.rect().height, fullHeight);
    EXPECT_EQ(std::count(web(w).calls.begin(), web(w).calls.end(), "Stop"), 0);
    // A late answer leaves the closed bar alone.
    web(w).raiseFindResult(2, 5);
    EXPECT_EQ(w.findcount.caption(), "");
    EXPECT_EQ(web(w).navigated, navigatedBefore);
    EXPECT_EQ(history(), historyBefore);
    EXPECT_EQ(w.Text1.items().size(), 1u);

    // With the bar closed Esc stops the page again.
    press(w, "Esc");
    EXPECT_EQ(std::count(web(w).calls.begin(), web(w).calls.end(), "Stop"), 1);
}

// Esc in the address box takes back what was typed; the next Esc stops the page.
TEST_F(PageTools, EscInTheAddressBoxTakesBackWhatWasTyped) {
    Form1& w = openSized();
    web(w).locationURL = "http://www.example.com/page";
    w.Text1.setFocused(true);
    w.Text1.userEdit("half typ");
    press(w, "Esc");
    EXPECT_EQ(w.Text1.text(), "http://www.example.com/page");
    EXPECT_EQ(std::count(web(w).calls.begin(), web(w).calls.end(), "Stop"), 0);
    EXPECT_EQ(history().find("half"), std::string::npos);
    press(w, "Esc");
    EXPECT_EQ(std::count(web(w).calls.begin(), web(w).calls.end(), "Stop"), 1);
}

TEST_F(PageTools, F3OpensTheBarAndReopeningSearchesTheKeptWordsAgain) {
    Form1& w = openSized();
    press(w, "F3");
    ASSERT_TRUE(w.findbar.visible());
    EXPECT_TRUE(finds(w).empty());  // nothing to search for yet
    w.findtext.userEdit("bird");
    w.findclose.click();
    press(w, "Ctrl+F");
    EXPECT_EQ(finds(w), (std::vector<std::string>{"Find:bird", "Find:", "Find:bird"}));
}

TEST_F(PageTools, ZoomKeysAndWheelStepPerWindowAndShowInTheirOwnPanel) {
    Form1& w = openSized();
    Form1& other = openSized();
    const auto panels = [](Form1& f) {
        return std::vector<std::string>{f.StatusBar1.panel(1), f.StatusBar1.panel(2), f.StatusBar1.panel(3),
                                        f.StatusBar1.panel(4)};
    };
    const auto before = panels(w);
    EXPECT_FALSE(w.StatusBar1.panelVisible(kZoomPanel));

    press(w, "Ctrl++");
    EXPECT_EQ(w.zoom(), 110);
    EXPECT_DOUBLE_EQ(web(w).zoomFactor, 1.1);
    EXPECT_EQ(w.StatusBar1.panel(kZoomPanel), "Zoom 110%");
    EXPECT_TRUE(w.StatusBar1.panelVisible(kZoomPanel));
    EXPECT_EQ(panels(w), before);
    press(w, "Ctrl+=");
    EXPECT_EQ(w.zoom(), 125);
    web(w).raiseZoomWheel(-3);
    EXPECT_EQ(w.zoom(), 90);
    EXPECT_EQ(w.StatusBar1.panel(kZoomPanel), "Zoom 90%");
    press(w, "Ctrl+-");
    EXPECT_EQ(w.zoom(), 80);
    // The other window keeps its own size.
    EXPECT_EQ(other.zoom(), 100);
    EXPECT_DOUBLE_EQ(web(other).zoomFactor, 1.0);

    press(w, "Ctrl+0");
    EXPECT_EQ(w.zoom(), 100);
    EXPECT_DOUBLE_EQ(web(w).zoomFactor, 1.0);
    EXPECT_FALSE(w.StatusBar1.panelVisible(kZoomPanel));
    EXPECT_EQ(w.StatusBar1.panel(kZoomPanel), "");
}

TEST_F(PageTools, FullScreenByKeyAndAtThePagesRequest) {
    Form1& w = openSized();
    press(w, "F11");
    EXPECT_TRUE(w.fullScreen());
    press(w, "F11");
    EXPECT_FALSE(w.fullScreen());

    // The page asks; its element covers the whole window, then Esc asks the
    // page to leave, and its answer ends it.
    const platform::Rect page = w.web.rect();
    press(w, "Ctrl+F");
    EXPECT_TRUE(web(w).raiseFullScreenRequested(true));
    EXPECT_TRUE(w.fullScreen());
    w.placement = {0, 0, 19200, 15360, 19200, 15360};
    w.Form_Resize();
    EXPECT_EQ(w.web.rect().top, 0);
    EXPECT_EQ(w.web.rect().height, 15360);
    EXPECT_FALSE(w.StatusBar1.visible());
    EXPECT_FALSE(w.findbar.visible());
    press(w, "Esc");
    EXPECT_EQ(web(w).calls.back(), "ExitFullScreen");
    EXPECT_TRUE(web(w).raiseFullScreenRequested(false));
    EXPECT_FALSE(w.fullScreen());
    w.placement = {0, 0, 9000, 8000, 8000, 7000};
    w.Form_Resize();
    EXPECT_EQ(w.web.rect().top, page.top);
    EXPECT_EQ(w.web.rect().height, page.height);
    EXPECT_TRUE(w.StatusBar1.visible());

    // A window full screen by key stays so when the page leaves its view.
    press(w, "F11");
    EXPECT_TRUE(web(w).raiseFullScreenRequested(true));
    EXPECT_TRUE(web(w).raiseFullScreenRequested(false));
    EXPECT_TRUE(w.fullScreen());
    press(w, "F11");

    // F11 during the page's view leaves both, also when the page tells of
    // it afterwards.
    web(w).raiseFullScreenRequested(true);
    press(w, "F11");
    EXPECT_FALSE(w.fullScreen());
    EXPECT_EQ(web(w).calls.back(), "ExitFullScreen");
    web(w).raiseFullScreenRequested(false);
    EXPECT_FALSE(w.fullScreen());
    EXPECT_EQ(std::count(web(w).calls.begin(), web(w).calls.end(), "Stop"), 0);
}

TEST_F(PageTools, AddressBoxSignFollowsThePageOnDisplay) {
    Form1& w = openSized();
    struct Case {
        const char* url;
        const char* icon;
        const char* text;
    };
    for (const Case& c : {Case{"https://example.com/", "security-high", "Secure connection"},
                          Case{"http://example.com/", "security-low", "Not secure"},
                          Case{"file:///tmp/a.html", "", ""}, Case{"about:blank", "", ""}}) {
        SCOPED_TRACE(c.url);
        web(w).locationURL = c.url;
        web(w).raiseDownloadComplete();
        EXPECT_EQ(w.Text1.badge().icon, c.icon);
        EXPECT_EQ(w.Text1.badge().text, c.text);
    }
    // The sign tells of the page shown, not of an address being typed.
    web(w).locationURL = "https://example.com/";
    web(w).raiseDownloadComplete();
    w.Text1.setFocused(true);
    w.Text1.userEdit("http://typed.example/");
    EXPECT_EQ(w.Text1.badge().text, "Secure connection");
}

}  // namespace
}  // namespace obre::browser
