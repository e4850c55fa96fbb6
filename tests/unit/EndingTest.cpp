// Every way a window or the program ends passes the one closing path that
// asks: about changed text in each window, then about downloads still
// running. Only the guard's and the wrong password's endings are immediate.
#include <gtest/gtest.h>

#include "BrowserWindowFixture.h"
#include "bookmarks/main.h"
#include "downloads/frmDownloads.h"
#include "program/Program.h"
#include "settings/Files.h"

namespace obre::browser {
namespace {

using platform::DownloadEnd;
using platform::SaveAnswer;

// Fixture for closing: download and edit create the two kinds of open work that the closing path
// asks about.
class Ending : public BrowserWindowTest {
protected:
    // Dialog answered during download requests; the first common dialog the host created.
    fakes::FakeCommonDialog& downloadDialog() { return *t.host.commonDialogs.front(); }
    // A download the page the window shows started, saved to `file`.
    void download(Form1& w, platform::DownloadId id, const std::string& file) {
        // A window that has shown nothing counts as opened only for a file and goes away when the
        // download starts, so a location is set first.
        if (web(w).locationURL.empty()) web(w).locationURL = "http://files.test/";
        downloadDialog().fileAnswers.push_back(file);
        // ASSERT here ends only this helper, so the calling test keeps running after a failed
        // request.
        ASSERT_TRUE(t.host.downloadEvents->download_Requested({id, "http://files.test/f", "f", &w.web}));
    }
    // Text typed into the window's text view.
    static void edit(Form1& w) {
        // Switches to the text view before typing, so the window holds changed text.
        w.so.click();
        text2(w).type("my words");
    }
    downloads::DownloadList& list() { return t.program->downloads(); }
};

// Ctrl+W asks the same save question as the close box. Cancel keeps the window with its text;
// Discard closes it.
TEST_F(Ending, CtrlWAsksAboutChangedTextAsTheCloseBoxDoes) {
    auto& w = open();
    edit(w);
    t.host.saveAnswers = {SaveAnswer::Cancel};
    press(w, "Ctrl+W");
    // Only one question is expected for one window with changed text.
    EXPECT_EQ(t.host.saveQuestions.size(), 1u);
    EXPECT_TRUE(t.program->isLoaded(w)) << "Cancel keeps the window and its text";
    EXPECT_EQ(text2(w).text(), "my words");
    EXPECT_FALSE(t.program->ended());

    t.host.saveAnswers = {SaveAnswer::Discard};
    press(w, "Ctrl+W");
    EXPECT_FALSE(t.program->isLoaded(w));
}

TEST_F(Ending, ClosingTheLastWindowWithADownloadRunningAsksAndCancelKeepsBoth) {
    auto& w = open();
    download(w, 1, "/tmp/kept.bin");
    // The Downloads window that showed itself keeps the program running, and
    // asks when it goes last instead.
    auto& downloadsWindow = *t.program->loaded<downloads::frmDownloads>();
    // The Downloads window that appeared with the download is still shown, so closing w is not the
    // last close and asks nothing.
    t.program->closeRequested(w);
    EXPECT_TRUE(t.host.confirmations.empty());
    EXPECT_TRUE(t.program->isShown(downloadsWindow));
    // A fresh browser window becomes the last one once the Downloads window closes; closing it
    // must ask.
    auto& last = open();
    t.program->closeRequested(downloadsWindow);
    // Answering No keeps the window, cancels nothing and leaves the program running.
    t.host.yesNoAnswers = {false};
    t.program->closeRequested(last);
    ASSERT_EQ(t.host.confirmations.size(), 1u);
    EXPECT_EQ(t.host.confirmations[0].text, "Downloads are still running. Cancel them and quit?");
    EXPECT_EQ(t.host.confirmations[0].title, "OBRE / Quit");
    EXPECT_TRUE(t.program->isLoaded(last));
    EXPECT_TRUE(t.host.cancelledDownloads.empty());
    EXPECT_FALSE(t.program->ended());
}

// Yes cancels every running download at once, but the quit waits for each engine end. With ids 1
// and 2, a runLater after the first Cancelled end still leaves quits at 0; it becomes 1 after the
// second.
TEST_F(Ending, QuitCancelsTheDownloadsAndTheProgramEndsOnceTheyHaveGone) {
    auto& w = open();
    download(w, 1, "/tmp/a.bin");
    download(w, 2, "/tmp/b.bin");
    // The Downloads window is closed first so that w becomes the last window and triggers the
    // question.
    t.program->closeRequested(*t.program->loaded<downloads::frmDownloads>());  // the Downloads window goes first
    t.host.yesNoAnswers = {true};
    t.program->closeRequested(w);
    EXPECT_FALSE(t.program->isLoaded(w));
    EXPECT_EQ(t.host.cancelledDownloads, (std::vector<platform::DownloadId>{1, 2}));
    t.host.runLater();
    EXPECT_EQ(t.host.quits, 0) << "not before the cancelled downloads have gone";
    t.host.downloadEvents->download_Finished(1, DownloadEnd::Cancelled, {});
    t.host.runLater();
    EXPECT_EQ(t.host.quits, 0);
    t.host.downloadEvents->download_Finished(2, DownloadEnd::Cancelled, {});
    t.host.runLater();
    EXPECT_EQ(t.host.quits, 1);
}

// With another window open, closing the one that started a download asks nothing and leaves the
// download running.
TEST_F(Ending, ClosingAWindowWhileAnotherIsOpenAsksNothingAboutDownloads) {
    auto& w = open();
    open();
    download(w, 1, "/tmp/kept.bin");
    t.program->closeRequested(w);
    EXPECT_TRUE(t.host.confirmations.empty());
    EXPECT_TRUE(list().anyRunning());
}

// The update check first asks about changed text in every window, then about downloads. A Cancel
// at any step stops the update page from opening and keeps the program running.
TEST_F(Ending, TheUpdateCheckAsksAboutEveryWindowsTextAndTheDownloadsAndCancelKeepsEverything) {
    auto& first = open();
    auto& second = open();
    edit(first);
    edit(second);
    download(first, 1, "/tmp/kept.bin");
    auto& launcher = t.program->showSingle<bookmarks::main>();
    // Discard for the first window and Cancel for the second: both questions are asked and nothing
    // else happens.
    t.host.saveAnswers = {SaveAnswer::Discard, SaveAnswer::Cancel};
    launcher.Command4.click();
    EXPECT_EQ(t.host.saveQuestions.size(), 2u);
    EXPECT_TRUE(t.host.openedInBrowser.empty());
    EXPECT_FALSE(t.program->ended());
    EXPECT_EQ(text2(second).text(), "my words");

    t.host.saveAnswers = {SaveAnswer::Discard, SaveAnswer::Discard};
    // Both windows are discarded this time, but No to the downloads question still keeps
    // everything.
    t.host.yesNoAnswers = {false};
    launcher.Command4.click();
    EXPECT_EQ(t.host.confirmations.size(), 1u) << "then the downloads";
    EXPECT_FALSE(t.program->ended());
    EXPECT_TRUE(t.host.cancelledDownloads.empty());

    t.host.saveAnswers = {SaveAnswer::Discard, SaveAnswer::Discard};
    t.host.yesNoAnswers = {true};
    launcher.Command4.click();
    // On Yes the update page opens and the program counts as ended, but the host quit still waits
    // for the cancelled download to end.
    EXPECT_EQ(t.host.openedInBrowser, std::vector<std::string>{std::string(settings::kUpdatePage)});
    EXPECT_TRUE(t.program->ended());
    EXPECT_EQ(t.host.quits, 0) << "once the cancelled download has gone";
    t.host.downloadEvents->download_Finished(1, DownloadEnd::Cancelled, {});
    EXPECT_EQ(t.host.quits, 1);
}

TEST_F(Ending, AWindowOpenedForAFileToSaveGoesWithoutItsClosingSteps) {
    auto& opener = open();
    // The popup opens with no page of its own; it is the window a file is then requested from.
    auto* popup = web(opener).raiseNewWindow2(true);
    ASSERT_NE(popup, nullptr);
    auto& window = *t.program->browserWindows().back();
    ASSERT_EQ(web(window).locationURL, "") << "it has shown nothing";
    // end.dat is removed first so that its absence afterwards shows the closing steps did not run.
    std::filesystem::remove(t.app("end.dat"));
    downloadDialog().fileAnswers.push_back("/tmp/kept.bin");
    ASSERT_TRUE(t.host.downloadEvents->download_Requested({1, "http://files.test/f", "f", &window.web}));
    // Only the opener remains: the empty popup went away when its file was accepted.
    EXPECT_EQ(t.program->browserWindows().size(), 1u);
    EXPECT_FALSE(t.appExists("end.dat")) << "no closing steps";
    EXPECT_TRUE(list().anyRunning());
    // The entry keeps no pointer to the window that went away.
    EXPECT_EQ(list().downloads()[0].from, nullptr);
}

// The Downloads window appears in the background without taking focus. Its buttons act on the
// selected line, and Ctrl+Shift+Y brings it forward with the keyboard.
TEST_F(Ending, TheDownloadsWindowShowsItselfWithoutTheKeyboardAndActsOnTheSelectedLine) {
    auto& w = open();
    download(w, 1, "/tmp/report.pdf");
    auto* form = t.program->loaded<downloads::frmDownloads>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(t.host.shownInBackground, std::vector<platform::Form*>{form});
    // Either no form took the keyboard, or the last one that did is not the Downloads window.
    EXPECT_TRUE(t.host.shownForms.empty() || t.host.shownForms.back() != form);
    EXPECT_EQ(form->List1.items(), std::vector<std::string>{"report.pdf \xE2\x80\x94 0 bytes"});
    // A running line allows Cancel but not Open.
    EXPECT_TRUE(form->cmdCancel.enabled());
    EXPECT_FALSE(form->cmdOpen.enabled());
    form->cmdCancel.click();
    EXPECT_EQ(t.host.cancelledDownloads, std::vector<platform::DownloadId>{1});

    download(w, 2, "/tmp/tool.desktop");
    // 2048 of 2048 bytes, once finished, are listed as "done, 2 KiB".
    t.host.downloadEvents->download_Progress(2, 2048, 2048);
    t.host.downloadEvents->download_Finished(2, DownloadEnd::Complete, {});
    ASSERT_EQ(form->List1.items().size(), 2u);
    EXPECT_EQ(form->List1.items()[1], "tool.desktop \xE2\x80\x94 done, 2 KiB");
    // Selecting the finished line enables Open.
    form->List1.userSelects(1);
    EXPECT_TRUE(form->cmdOpen.enabled());
    form->cmdOpen.click();
    // Opening a .desktop file only shows it in its folder; it is never opened as a file.
    EXPECT_TRUE(t.host.openedFiles.empty()) << "a desktop entry is never run";
    EXPECT_EQ(t.host.shownInFolder, std::vector<std::string>{"/tmp/tool.desktop"});

    press(w, "Ctrl+Shift+Y");
    EXPECT_EQ(t.host.shownForms.back(), form) << "asked for, it takes the keyboard";
}

}  // namespace
}  // namespace obre::browser
