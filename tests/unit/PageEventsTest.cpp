// The browser control's events: progress, download begin and end, status
// text with the page check, the timer, pop-ups and the progress bar's click.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BrowserWindowFixture.h"

namespace obre::browser {
namespace {

class PageEvents : public BrowserWindowTest {
protected:
    Form1& openLoading() {
        auto& w = open();
        web(w).locationName = "Loading page";
        web(w).locationURL = "http://www.example.org/final.html";
        w.setCaption("Before");
        w.StatusBar1.setPanel(1, "Connecting");
        w.probar.setValue(42);
        w.probar.setVisible(false);
        return w;
    }
};

struct ProgressCase {
    long progress;
    bool shown;      // the bar, panel and title follow
    float value;     // the bar's value when shown
};

void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.progress; }

class Progress : public PageEvents, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, OnlyOneTo999MoveTheBar) {
    const auto& c = GetParam();
    auto& w = openLoading();
    web(w).raiseProgressChange(c.progress);
    if (c.shown) {
        EXPECT_FLOAT_EQ(w.probar.value(), c.value);
        EXPECT_TRUE(w.probar.visible());
        EXPECT_EQ(w.caption(), "Loading page - OBRE");
        EXPECT_EQ(w.StatusBar1.panel(1), "Loading");
    } else {
        EXPECT_FLOAT_EQ(w.probar.value(), 42);
        EXPECT_FALSE(w.probar.visible());
        EXPECT_EQ(w.caption(), "Before");
        EXPECT_EQ(w.StatusBar1.panel(1), "Connecting");
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, Progress,
                         ::testing::Values(ProgressCase{0, false, 0}, ProgressCase{1, true, 0.1f},
                                           ProgressCase{500, true, 50}, ProgressCase{999, true, 99.9f},
                                           ProgressCase{1000, false, 0}, ProgressCase{1001, false, 0},
                                           ProgressCase{-1, false, 0}),
                         [](const auto& p) {
                             return p.param.progress < 0 ? "minus" + std::to_string(-p.param.progress)
                                                         : std::to_string(p.param.progress);
                         });

TEST_F(PageEvents, EveryProgressReportEnablesTheTextSwitch) {
    auto& w = open();
    w.Text1.setText("PLAIN WORDS");
    w.tbtoolbar.buttonClick("Stop");  // the toolbar's test disables the switch
    ASSERT_FALSE(w.so.enabled());
    web(w).raiseProgressChange(0);
    EXPECT_TRUE(w.so.enabled());
}

// The window follows its page as it changes: the title set late, the
// address a script moved to, unless the user is typing there or a box of
// the window's own is open; a box the site asked for does not hold it.
TEST_F(PageEvents, TitleAndAddressFollowThePageAsItChanges) {
    auto& w = open();
    web(w).locationName = "Second Title";
    web(w).raiseTitleChange();
    EXPECT_EQ(w.caption(), "Second Title - OBRE");

    web(w).locationURL = "http://www.example.com/moved";
    web(w).raiseLocationChange();
    EXPECT_EQ(w.Text1.text(), "http://www.example.com/moved");

    w.Text1.setFocused(true);
    w.Text1.userEdit("typing");
    web(w).locationURL = "http://www.example.com/later";
    web(w).raiseLocationChange();
    EXPECT_EQ(w.Text1.text(), "typing");
    w.Text1.setFocused(false);

    t.host.whileBoxOpen = [&](const fakes::Message&) { web(w).raiseLocationChange(); };
    w.Command2.click();  // the About box, the window's own
    EXPECT_EQ(w.Text1.text(), "typing");
    t.host.whileBoxOpen = {};
    t.host.pageDialogAnswers = {{}};
    t.host.whilePageDialogOpen = [&] { web(w).raiseLocationChange(); };
    (void)w.web_PageDialog({platform::PageDialogKind::Alert, "www.example.com", "Hi", ""});
    EXPECT_EQ(w.Text1.text(), "http://www.example.com/later");
}

TEST_F(PageEvents, AHoveredLinksAddressStaysUntilThePointerLeavesIt) {
    auto& w = open();
    web(w).raiseLinkHovered("http://www.example.com/a/long/path.html");
    EXPECT_EQ(w.StatusBar1.panel(1), "http://www.example.com/a/long/path.html");
    w.Timer1.fire();
    web(w).raiseStatusTextChange("Loading");
    EXPECT_EQ(w.StatusBar1.panel(1), "http://www.example.com/a/long/path.html");
    web(w).raiseLinkHovered("");
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
}

TEST_F(PageEvents, DownloadBeginShowsConnectingOnly) {
    auto& w = openLoading();
    w.probar.setVisible(true);
    web(w).raiseDownloadBegin();
    EXPECT_EQ(w.StatusBar1.panel(1), "Connecting");
    EXPECT_TRUE(w.probar.visible());
    EXPECT_EQ(w.caption(), "Before");
}

TEST_F(PageEvents, DownloadCompleteShowsTheLoadedPage) {
    auto& w = openLoading();
    w.probar.setVisible(true);
    w.Text1.setText("typed.org");
    web(w).raiseDownloadComplete();
    EXPECT_FALSE(w.probar.visible());
    EXPECT_EQ(w.caption(), "Loading page - OBRE");
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
    EXPECT_EQ(w.Text1.text(), "http://www.example.org/final.html");
}

// An address the user is typing stays: the page's later events leave it;
// once it is navigated to, or the box loses the focus, they set it again.
struct TypingCase {
    const char* name;
    bool focused;
    bool typed;      // the user edited the box (else the program set its text)
    void (*after)(Form1&);  // what happens before the late event
    bool kept;
};

void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

class TypedAddress : public PageEvents, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypedAddress, LateDownloadCompleteLeavesItOnlyWhileTyping) {
    const auto& c = GetParam();
    searchEngineChosen();
    auto& w = openLoading();
    w.Text1.setFocused(c.focused);
    if (c.typed) {
        w.Text1.userEdit("www.typed.org");
    } else {
        w.Text1.setText("www.typed.org");
    }
    c.after(w);
    web(w).raiseDownloadComplete();
    EXPECT_EQ(w.Text1.text(), c.kept ? "www.typed.org" : "http://www.example.org/final.html");
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
    EXPECT_FALSE(w.probar.visible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedAddress,
    ::testing::Values(
        TypingCase{"typing_in_the_focused_box", true, true, [](Form1&) {}, true},
        TypingCase{"typed_then_focus_left", true, true, [](Form1& w) { w.Text1.setFocused(false); }, false},
        TypingCase{"typed_without_focus", false, true, [](Form1&) {}, false},
        TypingCase{"set_by_the_program_with_focus", true, false, [](Form1&) {}, false},
        TypingCase{"typed_then_go", true, true, [](Form1& w) { w.go_Click(); }, false},
        TypingCase{"typed_then_enter", true, true, [](Form1& w) { w.Text1.keyPress(13); }, false},
        TypingCase{"typed_then_back", true, true, [](Form1& w) { w.tbtoolbar.buttonClick("Back"); }, false},
        TypingCase{"typed_then_stop", true, true, [](Form1& w) { w.tbtoolbar.buttonClick("Stop"); }, true},
        TypingCase{"typed_then_home", true, true, [](Form1& w) { w.home.click(); }, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PageEvents, StatusTextShownOnlyWhenTheDocumentIsComplete) {
    auto& w = openLoading();
    for (const int state : {0, 1, 3}) {
        web(w).readyState = state;
        web(w).raiseStatusTextChange("Link: http://a.org/");
        EXPECT_EQ(w.StatusBar1.panel(1), "Connecting") << "ready state " << state;
    }
    web(w).readyState = platform::kReadyStateComplete;
    web(w).raiseStatusTextChange("Link: http://a.org/");
    EXPECT_EQ(w.StatusBar1.panel(1), "Link: http://a.org/");
}

// The page check: each event that runs it, with a keyword in the page.
struct CheckCase {
    const char* name;
    bool autoBlock;
    bool busy;
    int readyState;
    void (*raise)(Form1&);
    bool ends;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class PageCheck : public PageEvents, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PageCheck, KeywordInThePageEndsTheProgram) {
    const auto& c = GetParam();
    if (c.autoBlock) autoBlockOn();
    auto& w = open();
    web(w).source = "<html><head><title>x</title></head><body>a striptease</body></html>";
    web(w).busy = c.busy;
    web(w).readyState = c.readyState;
    c.raise(w);
    web(w).answerSource();
    EXPECT_EQ(t.program->ended(), c.ends);
    EXPECT_EQ(t.host.quits, c.ends ? 1 : 0);
    EXPECT_EQ(messages(), c.ends ? std::vector{blocked()} : std::vector<fakes::Message>{});
    EXPECT_FALSE(t.appExists("end.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Events, PageCheck,
    ::testing::Values(
        CheckCase{"status_text_complete", true, false, 4, [](Form1& w) { fakes::TestProgram::web(w).raiseStatusTextChange("Done"); }, true},
        CheckCase{"status_text_still_loading", true, true, 1, [](Form1& w) { fakes::TestProgram::web(w).raiseStatusTextChange("x"); }, true},
        CheckCase{"status_text_without_auto_block", false, false, 4, [](Form1& w) { fakes::TestProgram::web(w).raiseStatusTextChange("x"); }, false},
        CheckCase{"fresh_source", true, false, 4, [](Form1& w) { fakes::TestProgram::web(w).raiseSourceChanged(); }, true},
        CheckCase{"timer_idle", true, false, 4, [](Form1& w) { w.Timer1.fire(); }, true},
        CheckCase{"timer_busy", true, true, 1, [](Form1& w) { w.Timer1.fire(); }, true},
        CheckCase{"timer_without_auto_block", false, false, 4, [](Form1& w) { w.Timer1.fire(); }, false},
        CheckCase{"progress_while_loading", true, true, 1, [](Form1& w) { fakes::TestProgram::web(w).raiseProgressChange(500); }, true},
        CheckCase{"progress_without_auto_block", false, true, 1, [](Form1& w) { fakes::TestProgram::web(w).raiseProgressChange(500); }, false},
        CheckCase{"download_complete_runs_no_check", true, false, 4, [](Form1& w) { fakes::TestProgram::web(w).raiseDownloadComplete(); }, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The check reads its own copy of the page source: text typed in the text
// view stays, whether the page passes or not.
TEST_F(PageEvents, PageCheckLeavesTheTextViewAlone) {
    autoBlockOn();
    auto& w = open();
    w.Text2.setText("my notes");
    web(w).source = "<p>a clean page</p>";
    web(w).raiseStatusTextChange("Done");
    web(w).answerSource();
    EXPECT_EQ(w.Text2.text(), "my notes");
    EXPECT_FALSE(t.program->ended());

    web(w).source = "<p>rape</p>";
    web(w).raiseStatusTextChange("Done");
    web(w).answerSource();
    EXPECT_TRUE(t.program->ended());
    EXPECT_EQ(w.Text2.text(), "my notes");
}

TEST_F(PageEvents, PageCheckWithoutADocumentPasses) {
    autoBlockOn();
    auto& w = open();
    web(w).source.reset();
    web(w).raiseStatusTextChange("x");
    web(w).answerSource();
    w.Timer1.fire();
    web(w).answerSource();
    EXPECT_FALSE(t.program->ended());
    EXPECT_TRUE(messages().empty());
}

TEST_F(PageEvents, PageCheckSeesTheMarkupNotOnlyTheText) {
    autoBlockOn();
    auto& w = open();
    web(w).source = "<a href=\"http://nude.example/\">pictures</a>";
    web(w).raiseStatusTextChange("x");
    web(w).answerSource();
    EXPECT_TRUE(t.program->ended());
}

// The check judges the page as its answer shows it, not a copy from before:
// a keyword that a script writes after the load is caught at the next tick.
TEST_F(PageEvents, PageCheckSeesWhatAScriptWroteAfterTheLoad) {
    autoBlockOn();
    auto& w = open();
    web(w).source = "<p>a clean page</p>";
    web(w).raiseDownloadComplete();
    web(w).raiseStatusTextChange("Done");
    web(w).answerSource();
    w.Timer1.fire();
    web(w).answerSource();
    EXPECT_FALSE(t.program->ended());

    web(w).source = "<p>a clean page</p><p>naked</p>";
    w.Timer1.fire();
    web(w).answerSource();
    EXPECT_TRUE(t.program->ended());
    EXPECT_EQ(messages(), std::vector{blocked()});
}

// What the page shows through its frames is checked on top of the page's own
// markup, each frame's text alone.
struct FrameCase {
    const char* name;
    bool autoBlock;
    std::optional<std::string> source;
    std::vector<std::string> frames;
    bool ends;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class FrameCheck : public PageEvents, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameCheck, KeywordInAFrameEndsTheProgram) {
    const auto& c = GetParam();
    if (c.autoBlock) autoBlockOn();
    auto& w = open();
    web(w).source = c.source;
    web(w).frames = c.frames;
    web(w).raiseStatusTextChange("Done");
    web(w).answerSource();
    EXPECT_EQ(t.program->ended(), c.ends);
    EXPECT_EQ(t.host.quits, c.ends ? 1 : 0);
    EXPECT_EQ(messages(), c.ends ? std::vector{blocked()} : std::vector<fakes::Message>{});
    EXPECT_FALSE(t.appExists("end.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameCheck,
    ::testing::Values(
        FrameCase{"only_frame", true, "<iframe src=\"a.html\"></iframe>", {"<p>naked</p>"}, true},
        FrameCase{"last_of_several", true, "<p>clean</p>", {"<p>one</p>", "<p>two</p>", "<b>bloody</b>"}, true},
        FrameCase{"frames_before_the_page_answers", true, std::nullopt, {"<p>porn</p>"}, true},
        FrameCase{"clean_frames", true, "<p>clean</p>", {"<p>one</p>", "<p>two</p>"}, false},
        FrameCase{"no_word_across_two_frames", true, "<p>clean</p>", {"<p>na", "ked</p>"}, false},
        FrameCase{"capital_letters", true, "<p>clean</p>", {"<p>NAKED</p>"}, false},
        FrameCase{"without_auto_block", false, "<p>clean</p>", {"<p>naked</p>"}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A keyword that a frame's script writes later is caught at the next tick.
TEST_F(PageEvents, FrameCheckSeesWhatAFrameScriptWroteLater) {
    autoBlockOn();
    auto& w = open();
    web(w).source = "<iframe src=\"a.html\"></iframe>";
    web(w).frames = {"<p>a clean frame</p>"};
    w.Timer1.fire();
    web(w).answerSource();
    EXPECT_FALSE(t.program->ended());

    web(w).frames = {"<p>a clean frame</p><p>nude</p>"};
    w.Timer1.fire();
    web(w).answerSource();
    EXPECT_TRUE(t.program->ended());
}

// Events that the blocked message's own event loop delivers raise no second
// message; when it is answered the program ends.
TEST_F(PageEvents, OneBlockedMessageWhileItIsOpen) {
    autoBlockOn();
    auto& w = open();
    web(w).source = "<p>strip</p>";
    int boxes = 0;
    t.host.whileBoxOpen = [&](const fakes::Message&) {
        if (++boxes > 1) return;
        for (int tick = 0; tick < 3; ++tick) {
            w.Timer1.fire();
            web(w).raiseStatusTextChange("Link: http://a.org/");
            web(w).raiseProgressChange(500);
            web(w).answerSource();
            web(w).raiseSourceChanged();
        }
        EXPECT_FALSE(t.program->ended());
    };
    web(w).raiseStatusTextChange("Done");
    web(w).answerSource();
    EXPECT_EQ(messages(), std::vector{blocked()});
    EXPECT_TRUE(t.program->ended());
    EXPECT_EQ(t.host.quits, 1);
}

TEST_F(PageEvents, TimerShowsDoneOnlyWhenIdle) {
    auto& w = openLoading();
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_EQ(w.Timer1.interval(), 1000);
    web(w).busy = true;
    w.Timer1.fire();
    EXPECT_EQ(w.StatusBar1.panel(1), "Connecting");
    web(w).busy = false;
    w.Timer1.fire();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
}

TEST_F(PageEvents, ClickOnTheProgressBarUncoversTheAddressBox) {
    auto& w = open();
    w.probar.setVisible(true);
    w.probar.mouseDown();
    EXPECT_FALSE(w.probar.visible());
}

// A pop-up gets a complete browser window of its own, shown, started, and
// unchecked (the guard does not run here).
TEST_F(PageEvents, NewWindowRequestGetsACompleteWindow) {
    autoBlockOn();
    auto& w = open();
    web(w).source = "<p>blood</p>";
    platform::WebBrowser* answer = web(w).raiseNewWindow2();

    const auto windows = t.program->browserWindows();
    ASSERT_EQ(windows.size(), 2u);
    Form1& popup = *windows.back();
    EXPECT_NE(&popup, &w);
    EXPECT_EQ(answer, &popup.web);
    EXPECT_TRUE(t.program->isShown(popup));
    EXPECT_TRUE(popup.guard().settings().autoBlock);  // its own start-up ran
    EXPECT_EQ(web(popup).navigated.size(), 1u);
    EXPECT_EQ(popup.Text1.items().size(), 1u);
    EXPECT_EQ(popup.tbtoolbar.keys(), (std::vector<std::string>{"Back", "Forward", "Stop", "Refresh"}));
    // Four panels, and the zoom panel that shows only away from 100%.
    EXPECT_EQ(popup.StatusBar1.panelCount(), 5u);
    EXPECT_FALSE(popup.StatusBar1.panelVisible(kZoomPanel));
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(t.program->ended());
}

}  // namespace
}  // namespace obre::browser
