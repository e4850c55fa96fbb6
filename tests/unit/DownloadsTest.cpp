// Files a page sends to be saved: the guard's address check, the save
// dialog, and what the window says while and after they arrive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BrowserWindowFixture.h"

namespace obre::browser {
namespace {

using platform::DownloadEnd;

class Downloads : public BrowserWindowTest {
protected:
    static fakes::FakeCommonDialog& dialog(Form1& w) { return fakes::TestProgram::cd(w); }
    static constexpr const char* kSuggested = "report.pdf";
};

TEST_F(Downloads, TheSaveDialogStartsOnTheSuggestedNameInTheDownloadsFolderAndItsAnswerIsWhereTheFileGoes) {
    auto& w = open();
    dialog(w).FileName = "notes.txt";
    dialog(w).fileAnswers.push_back("/tmp/kept.pdf");
    EXPECT_EQ(web(w).raiseFileDownload("http://www.example.org/report.pdf", kSuggested), "/tmp/kept.pdf");
    EXPECT_EQ(dialog(w).shown, std::vector<std::string>{"Save"});
    EXPECT_EQ(dialog(w).fileNamesShown, std::vector<std::string>{t.host.downloads + "/report.pdf"});
    // The text view's file name is not the download's.
    EXPECT_EQ(dialog(w).FileName, "notes.txt");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(history().find("report"), std::string::npos);
}

TEST_F(Downloads, AServerNeverChoosesTheFolder) {
    auto& w = open();
    dialog(w).fileAnswers.push_back(std::nullopt);
    (void)web(w).raiseFileDownload("http://www.example.org/x", "../.config/autostart/evil.desktop");
    EXPECT_EQ(dialog(w).fileNamesShown, std::vector<std::string>{t.host.downloads + "/evil.desktop"});
    EXPECT_TRUE(std::filesystem::is_directory(t.host.downloads)) << "the Downloads folder is made when missing";
}

TEST_F(Downloads, CancelInTheDialogRefusesTheFile) {
    auto& w = open();
    dialog(w).fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(web(w).raiseFileDownload("http://www.example.org/report.pdf", kSuggested), std::nullopt);
}

struct GuardCase {
    const char* name;
    bool autoBlock;
    std::vector<std::string> sites;  // manual block when not empty
    const char* address;
    bool refused;
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class DownloadGuard : public Downloads, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(DownloadGuard, TheFileAddressIsCheckedAsATypedAddress) {
    const auto& c = GetParam();
    if (c.autoBlock) autoBlockOn();
    if (!c.sites.empty()) manualBlockOn(c.sites);
    auto& w = open();
    if (!c.refused) dialog(w).fileAnswers.push_back("/tmp/file.bin");
    const auto path = web(w).raiseFileDownload(c.address, kSuggested);
    if (c.refused) {
        EXPECT_EQ(path, std::nullopt);
        EXPECT_TRUE(dialog(w).shown.empty()) << "no dialog for a refused file";
        EXPECT_EQ(messages(), std::vector<fakes::Message>{blocked()});
    } else {
        EXPECT_EQ(path, "/tmp/file.bin");
        EXPECT_TRUE(messages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadGuard,
    ::testing::Values(GuardCase{"KeywordWithGuardOn", true, {}, "http://files.test/naked.zip", true},
                      GuardCase{"KeywordWithGuardOff", false, {}, "http://files.test/naked.zip", false},
                      GuardCase{"CleanWithGuardOn", true, {}, "http://files.test/report.zip", false},
                      GuardCase{"BlockedSite", false, {"http://files.test"}, "http://files.test/report.zip", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Downloads, ProgressShowsInTheBarAndTheStatusBarAndTheEndStaysUntilTheNextPage) {
    auto& w = open();
    dialog(w).fileAnswers.push_back("/tmp/kept.pdf");
    ASSERT_TRUE(web(w).raiseFileDownload("http://www.example.org/report.pdf", kSuggested));
    web(w).raiseFileDownloadProgress("/tmp/kept.pdf", 250, 1000);
    EXPECT_TRUE(w.probar.visible());
    EXPECT_FLOAT_EQ(w.probar.value(), 25);
    EXPECT_EQ(w.StatusBar1.panel(1), "Downloading /tmp/kept.pdf: 25%");
    // The timer's "Done" is for pages: it does not hide a download.
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Downloading /tmp/kept.pdf: 25%");

    web(w).raiseFileDownloadComplete("/tmp/kept.pdf", DownloadEnd::Complete);
    EXPECT_FALSE(w.probar.visible());
    EXPECT_EQ(w.StatusBar1.panel(1), "Download complete: /tmp/kept.pdf");
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Download complete: /tmp/kept.pdf");
    EXPECT_TRUE(messages().empty());

    web(w).raiseDownloadBegin();
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
}

TEST_F(Downloads, AFailureNamesTheFileAndTheReason) {
    auto& w = open();
    dialog(w).fileAnswers.push_back("/tmp/kept.pdf");
    ASSERT_TRUE(web(w).raiseFileDownload("http://www.example.org/report.pdf", kSuggested));
    web(w).raiseFileDownloadComplete("/tmp/kept.pdf", DownloadEnd::Failed, "Network Failed");
    EXPECT_EQ(messages(), (std::vector<fakes::Message>{
                              {"The file /tmp/kept.pdf could not be downloaded: Network Failed.", platform::vbCritical,
                               platform::kProgramTitle}}));
    EXPECT_EQ(w.StatusBar1.panel(1), "Download failed: /tmp/kept.pdf");
}

TEST_F(Downloads, StopCancelsThroughTheControlAndACancelIsNoFailure) {
    auto& w = open();
    w.tbtoolbar_ButtonClick("Stop");
    EXPECT_EQ(web(w).calls, std::vector<std::string>{"Stop"});
    web(w).raiseFileDownloadComplete("/tmp/kept.pdf", DownloadEnd::Cancelled);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(w.StatusBar1.panel(1), "Download cancelled: /tmp/kept.pdf");
}

// --- Printing ----------------------------------------------------------------

TEST_F(Downloads, PrintedStaysInTheStatusBarUntilTheNextPage) {
    auto& w = open();
    w.printPage();
    EXPECT_EQ(web(w).calls, std::vector<std::string>{"Print"});
    EXPECT_EQ(w.StatusBar1.panel(1), "Printing");
    // The timer's "Done" comes every second; the print's end must outlast it.
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Printing");
    web(w).raisePrintComplete(true);
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Printed");
    EXPECT_TRUE(messages().empty());
    web(w).raiseDownloadBegin();
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
}

TEST_F(Downloads, APrintCancelledInTheDialogSaysNothingAndAFailedOneSaysSo) {
    auto& w = open();
    web(w).printAccepted = false;
    w.printPage();
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
    EXPECT_TRUE(messages().empty());

    web(w).printAccepted = true;
    w.printPage();
    web(w).raisePrintComplete(false);
    EXPECT_EQ(messages(), (std::vector<fakes::Message>{
                              {"The page could not be printed.", platform::vbCritical, platform::kProgramTitle}}));
    w.Timer1_Timer();
    EXPECT_EQ(w.StatusBar1.panel(1), "Done");
}

}  // namespace
}  // namespace obre::browser
