// Files a page sends to be saved: the guard's address check, the save
// dialog, and what the window says while and after they arrive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BrowserWindowFixture.h"
#include "program/Program.h"

namespace obre::browser {
namespace {

using platform::DownloadEnd;

// Fixture for downloads: each helper works through the fake host and program of the inherited `t`,
// so the dialog answers, download events and list seen here are the ones the program under test
// uses.
class Downloads : public BrowserWindowTest {
protected:
    // Name a page suggests when a test passes none; the save dialog is expected to start on it
    // inside the downloads folder.
    static constexpr const char* kSuggested = "report.pdf";
    // The one dialog of the program's download list.
    fakes::FakeCommonDialog& dialog() { return *t.host.commonDialogs.front(); }
    // The platform reports a download the page of the window asks for.
    std::optional<std::string> request(Form1& w, platform::DownloadId id, const std::string& address,
                                       const std::string& suggested = kSuggested) {
        // Sends the request as the platform would, with the window's web control as its source.
        // The result is the path the file goes to, or nullopt when the guard or the dialog refuses
        // it.
        return t.host.downloadEvents->download_Requested({id, address, suggested, &w.web});
    }
    // The list belongs to the program rather than to a window, so a download stays in it after the
    // window that asked for it closes.
    downloads::DownloadList& list() { return t.program->downloads(); }
};

// One request runs the whole path: guard, a single "Save" dialog starting at downloads folder +
// "/report.pdf", the chosen path returned and stored, no message, and no history entry for the
// file's address.
TEST_F(Downloads, TheSaveDialogStartsOnTheSuggestedNameInTheDownloadsFolderAndItsAnswerIsWhereTheFileGoes) {
    auto& w = open();
    // The answer is queued before the request because the dialog is answered while
    // download_Requested runs.
    dialog().fileAnswers.push_back("/tmp/kept.pdf");
    EXPECT_EQ(request(w, 1, "http://www.example.org/report.pdf"), "/tmp/kept.pdf");
    EXPECT_EQ(dialog().shown, std::vector<std::string>{"Save"});
    EXPECT_EQ(dialog().fileNamesShown, std::vector<std::string>{t.host.downloads + "/report.pdf"});
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(history().find("report"), std::string::npos);
    ASSERT_EQ(list().downloads().size(), 1u);
    EXPECT_EQ(list().downloads()[0].file, "/tmp/kept.pdf");
    EXPECT_TRUE(list().anyRunning());
}

// The suggested name "../.config/autostart/evil.desktop" must lose every folder part: only
// "evil.desktop" is offered, inside the downloads folder.
TEST_F(Downloads, AServerNeverChoosesTheFolder) {
    auto& w = open();
    // Cancel is queued so that only the name shown is observed and nothing is stored.
    dialog().fileAnswers.push_back(std::nullopt);
    (void)request(w, 1, "http://www.example.org/x", "../.config/autostart/evil.desktop");
    EXPECT_EQ(dialog().fileNamesShown, std::vector<std::string>{t.host.downloads + "/evil.desktop"});
    EXPECT_TRUE(std::filesystem::is_directory(t.host.downloads)) << "the Downloads folder is made when missing";
}

// A nullopt answer, which is how the fake dialog cancels, makes the request return nullopt and
// adds nothing to the list.
TEST_F(Downloads, CancelInTheDialogRefusesTheFile) {
    auto& w = open();
    dialog().fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(request(w, 1, "http://www.example.org/report.pdf"), std::nullopt);
    EXPECT_TRUE(list().downloads().empty());
}

// One row of the guard table: which blocks are on, the file's address, and whether it must be
// refused.
struct GuardCase {
    const char* name;
    bool autoBlock;
    std::vector<std::string> sites;  // manual block when not empty
    const char* address;
    // True when the guard must refuse the file before any dialog appears.
    bool refused;
};

// Gives gtest a readable description of a row, namely its name.
void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class DownloadGuard : public Downloads, public ::testing::WithParamInterface<GuardCase> {};

// A download address passes the same checks as an address typed into the box: when it is refused,
// no dialog appears, the result is nullopt and one blocked message is shown.
TEST_P(DownloadGuard, TheFileAddressIsCheckedAsATypedAddress) {
    const auto& c = GetParam();
    if (c.autoBlock) autoBlockOn();
    if (!c.sites.empty()) manualBlockOn(c.sites);
    auto& w = open();
    // An answer is queued only for files that should pass, since a refused file must never reach
    // the dialog.
    if (!c.refused) dialog().fileAnswers.push_back("/tmp/file.bin");
    const auto path = request(w, 1, c.address);
    if (c.refused) {
        EXPECT_EQ(path, std::nullopt);
        EXPECT_TRUE(dialog().shown.empty()) << "no dialog for a refused file";
        EXPECT_EQ(messages(), std::vector<fakes::Message>{blocked()});
    } else {
        EXPECT_EQ(path, "/tmp/file.bin");
        EXPECT_TRUE(messages().empty());
    }
}

// The keyword in "naked.zip" is refused only while the automatic block is on; the clean
// "report.zip" passes it. A manually listed site is refused even with a clean name and the
// automatic block off.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadGuard,
    ::testing::Values(GuardCase{"KeywordWithGuardOn", true, {}, "http://files.test/naked.zip", true},
                      GuardCase{"KeywordWithGuardOff", false, {}, "http://files.test/naked.zip", false},
                      GuardCase{"CleanWithGuardOn", true, {}, "http://files.test/report.zip", false},
                      GuardCase{"BlockedSite", false, {"http://files.test"}, "http://files.test/report.zip", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Downloads, TheEndStaysInTheWindowsStatusBarUntilItsNextPage) {
    auto& w = open();
    dialog().fileAnswers.push_back("/tmp/kept.pdf");
    ASSERT_TRUE(request(w, 1, "http://www.example.org/report.pdf"));
    // 250 of 1000 bytes are recorded on the list entry. The window's own progress bar stays hidden
    // because it tracks the page.
    t.host.downloadEvents->download_Progress(1, 250, 1000);
    EXPECT_EQ(list().downloads()[0].received, 250);
    EXPECT_FALSE(w.probar.visible()) << "the window's bar is for its page";

    // The completion text replaces panel 1, and a timer tick, which otherwise writes "Done",
    // leaves it in place.
    t.host.downloadEvents->download_Finished(1, DownloadEnd::Complete, {});
    EXPECT_EQ(w.StatusBar1.panel(1), "Download complete: /tmp/kept.pdf");
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Download complete: /tmp/kept.pdf");
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(list().anyRunning());

    // Only a new page starting lets the next tick put "Done" back.
    web(w).raiseDownloadBegin();
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
}

// A failed end shows a critical box naming the file and the engine's reason, followed by a full
// stop, and the status bar records the failure.
TEST_F(Downloads, AFailureNamesTheFileAndTheReason) {
    auto& w = open();
    dialog().fileAnswers.push_back("/tmp/kept.pdf");
    ASSERT_TRUE(request(w, 1, "http://www.example.org/report.pdf"));
    t.host.downloadEvents->download_Finished(1, DownloadEnd::Failed, "Network Failed");
    EXPECT_EQ(messages(), (std::vector<fakes::Message>{
                              {"The file /tmp/kept.pdf could not be downloaded: Network Failed.", platform::vbCritical,
                               platform::kProgramTitle}}));
    EXPECT_EQ(w.StatusBar1.panel(1), "Download failed: /tmp/kept.pdf");
}

// The engine takes a broken-off transfer up again itself; one still broken
// off once its tries have had their turn has failed, and what it wrote goes.
TEST_F(Downloads, ABrokenOffDownloadFailsOnlyWhenTheEngineGaveUp) {
    auto& w = open();
    dialog().fileAnswers = {"/tmp/a.bin", "/tmp/b.bin"};
    ASSERT_TRUE(request(w, 1, "http://files.test/a.bin"));
    ASSERT_TRUE(request(w, 2, "http://files.test/b.bin"));
    // Download 1 breaks and is never taken up again. Download 2 breaks, then resumes, so only
    // download 1 should end as failed.
    t.host.downloadEvents->download_Interrupted(1, "the server sent less than it announced");
    t.host.downloadEvents->download_Interrupted(2, "Network Failed");
    t.host.downloadEvents->download_Resumed(2);  // taken up again
    // Progress reported after the break does not count as a resume.
    t.host.downloadEvents->download_Progress(1, 10, 100);  // the last bytes told after the break
    // Asked again by the engine meanwhile: the first answer holds.
    EXPECT_EQ(t.host.downloadEvents->download_Requested({1, {}, {}, nullptr}), "/tmp/a.bin");
    // The decision runs as deferred work: only after runLater is id 1 cancelled, marked Failed and
    // reported with its break reason.
    t.host.runLater();
    EXPECT_EQ(t.host.cancelledDownloads, std::vector<platform::DownloadId>{1});
    EXPECT_EQ(list().downloads()[0].state, downloads::DownloadState::Failed);
    EXPECT_EQ(list().downloads()[1].state, downloads::DownloadState::Running);
    EXPECT_EQ(messages(), (std::vector<fakes::Message>{
                              {"The file /tmp/a.bin could not be downloaded: the server sent less than it announced.",
                               platform::vbCritical, platform::kProgramTitle}}));
    // The engine's own end of the cancel changes nothing more.
    t.host.downloadEvents->download_Finished(1, DownloadEnd::Cancelled, {});
    EXPECT_EQ(list().downloads()[0].state, downloads::DownloadState::Failed);
}

// A download belongs to the program: it goes on when its window closes.
TEST_F(Downloads, ADownloadOutlivesItsWindow) {
    // A second window stays open so that closing the first is not the program's last close and
    // asks nothing.
    auto& w = open();
    open();
    dialog().fileAnswers.push_back("/tmp/kept.pdf");
    ASSERT_TRUE(request(w, 1, "http://www.example.org/report.pdf"));
    // Closing the window that started the download leaves it running; nothing is cancelled.
    t.program->closeRequested(w);
    EXPECT_TRUE(t.host.cancelledDownloads.empty());
    t.host.downloadEvents->download_Finished(1, DownloadEnd::Complete, {});
    // The finish event still reaches the entry after its window is gone.
    EXPECT_EQ(list().downloads()[0].state, downloads::DownloadState::Complete);
}

// Stop goes to the web control only; the running download is neither cancelled nor removed from
// the running set.
TEST_F(Downloads, StopStopsThePageOnly) {
    auto& w = open();
    dialog().fileAnswers.push_back("/tmp/kept.pdf");
    ASSERT_TRUE(request(w, 1, "http://www.example.org/report.pdf"));
    w.tbtoolbar_ButtonClick("Stop");
    EXPECT_EQ(web(w).calls, std::vector<std::string>{"Stop"});
    EXPECT_TRUE(t.host.cancelledDownloads.empty());
    EXPECT_TRUE(list().anyRunning());
}

// --- Printing ----------------------------------------------------------------

TEST_F(Downloads, PrintedStaysInTheStatusBarUntilTheNextPage) {
    auto& w = open();
    w.printPage();
    EXPECT_EQ(web(w).calls, std::vector<std::string>{"Print"});
    // Printing shows "Printing", and the next timer tick must not replace it with "Done".
    EXPECT_EQ(w.StatusBar1.panel(1), "Printing");
    // The timer's "Done" comes every second; the print's end must outlast it.
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Printing");
    // A successful end replaces it with "Printed", which also survives a tick until a new page
    // begins.
    web(w).raisePrintComplete(true);
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Printed");
    EXPECT_TRUE(messages().empty());
    web(w).raiseDownloadBegin();
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
}

// printAccepted false stands for Cancel in the print dialog, so the next tick shows "Done" and no
// message appears.
TEST_F(Downloads, APrintCancelledInTheDialogSaysNothingAndAFailedOneSaysSo) {
    auto& w = open();
    web(w).printAccepted = false;
    w.printPage();
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
    EXPECT_TRUE(messages().empty());

    web(w).printAccepted = true;
    w.printPage();
    // A print that was accepted but failed shows a critical box; the status bar goes back to
    // "Done" on the next tick.
    web(w).raisePrintComplete(false);
    EXPECT_EQ(messages(), (std::vector<fakes::Message>{
                              {"The page could not be printed.", platform::vbCritical, platform::kProgramTitle}}));
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
}

}  // namespace
}  // namespace obre::browser
