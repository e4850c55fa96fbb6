#pragma once
// The browser window. Its handlers are spread over one file per subsystem:
// Form1.cpp (construction, layout, shared rules), Form1_Startup.cpp (start-up,
// shutdown, New), and the files of navigation, page events, toolbar, text
// mode and window buttons.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "browser/PopUps.h"
#include "platform/Host.h"
#include "settings/SettingsFile.h"
#include "textmode/TextFile.h"

namespace obre::platform {
class ProgramServices;
}

namespace obre::browser {

class Form1 : public platform::Form, public platform::WebBrowserEvents {
public:
    explicit Form1(platform::ProgramServices& program);
    ~Form1() override;

    bool sizable() const override { return true; }
    // Wide enough for the whole first row of buttons beside the address box.
    int openingWidth() const override;

    // Window events.
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;
    bool Form_QueryUnload() override;

    // Address bar and buttons.
    void go_Click();
    void Text1_KeyPress(int keyAscii);
    void home_Click();
    void Command3_Click();  // New
    void tbtoolbar_ButtonClick(const std::string& key);
    void probar_MouseDown();
    void Timer1_Timer();

    // Window buttons.
    void Command1_Click();  // the bookmark launcher
    void options_Click();
    void Command2_Click();  // About

    // Text mode.
    void so_Click();
    void loadtxt_Click();
    void sa_Click();
    void f_Click();
    void bkcolor_Click();
    void txtcolor_Click();
    void fonter_Click();

    // Page tools (Form1_PageTools.cpp): find in page, zoom, full screen.
    void findOpen();  // Ctrl+F
    void findtext_Change();
    void findtext_KeyPress(int keyAscii);
    void findnext_Click();
    void findprev_Click();
    void findclose_Click();
    void zoomTo(int percent);
    void zoomIn_Key();
    void zoomOut_Key();
    void zoomReset_Key();
    void fullScreen_Key();  // F11
    // Esc: ends a page's full-screen view, else closes the find bar, else
    // stops the page.
    void escape_Key();

    // Browser control events.
    void web_StatusTextChange(const std::string& text) override;
    void web_ProgressChange(long progress, long progressMax) override;
    void web_DownloadBegin() override;
    void web_DownloadComplete() override;
    platform::WebBrowser* web_NewWindow2(bool personAsked) override;
    void web_SourceChanged() override;
    std::optional<std::string> web_FileDownload(const std::string& address, const std::string& suggestedName) override;
    void web_FileDownloadProgress(const std::string& path, long long received, long long total) override;
    void web_FileDownloadComplete(const std::string& path, platform::DownloadEnd end,
                                  const std::string& reason) override;
    void web_PrintComplete(bool ok) override;

    // Prints the page (Ctrl+P) in the page view.
    void printPage();
    void web_FindResult(int activeMatch, int matches) override;
    bool web_FullScreenRequested(bool on) override;
    void web_ZoomWheel(int steps) override;
    // What a site asks (Form1_SiteQuestions.cpp).
    std::optional<platform::SignIn> web_SignInRequested(const platform::SignInRequest& request) override;
    bool web_PermissionRequested(const std::string& site, platform::PagePermission what) override;
    platform::PageDialogAnswer web_PageDialog(const platform::PageDialog& dialog) override;
    bool web_CertificateError(const std::string& address, const std::string& hostName, const std::string& reason,
                              bool mayGoOn) override;
    // The parental guard blocks pages (automatically or by site).
    bool guardOn() const;
    // The page of OBRE's own that stands in for one the control could not
    // show (Form1_PageEvents.cpp).
    platform::MessagePage web_MessagePage(platform::PageTrouble what, const std::string& address,
                                          const std::string& reason) override;

    // Shared rules of the window.
    // Web-address test, enabling form: `so` enabled; a hit sets isWebPage.
    void webAddressTestEnabling();
    // Web-address test, disabling form: a miss disables `so`; a hit enables it
    // and sets isWebPage. Returns whether it hit.
    bool webAddressTestDisabling();
    // pageViewOn from the caption of `so`; text tools shown in the text view.
    void toolRefresh();
    // The text tools shown in the text view (pageViewOn false), hidden otherwise.
    void showTextToolsForView();
    // The guard's page check: asks the page for its markup as it is now; the
    // scan runs when the markup arrives (web_SourceChanged), and a keyword
    // there shows the blocked message and ends the program.
    void pageCheck();
    // A keyword in the markup of one of the page's frames.
    bool frameHasKeyword() const;
    // The New action: a new window on the address (page view) or a new
    // untitled text (text view).
    void newAction();

    platform::Host& host() const;

    // Controls, named as in the window's design.
    platform::Toolbar tbtoolbar;
    platform::ComboBox Text1;
    platform::Frame Frame1;
    platform::Button f;
    platform::Button loadtxt;
    platform::Button sa;
    platform::Button so;
    platform::ProgressBar ProgressBar1;
    platform::ProgressBar probar;
    platform::Button go;
    platform::Button Command3;
    platform::Button home;
    platform::Button Command1;
    platform::Button options;
    platform::Button Command2;
    platform::Button bkcolor;
    platform::Frame Frame2;
    platform::Button txtcolor;
    platform::Button fonter;
    // The find bar below the page.
    platform::Frame findbar;
    platform::Label findlabel;
    platform::TextBox findtext;
    platform::Label findcount;
    platform::Button findprev;
    platform::Button findnext;
    platform::Button findclose;

private:
    std::unique_ptr<platform::WebBrowser> webControl_;
    std::unique_ptr<platform::RichTextBox> textControl_;
    std::unique_ptr<platform::CommonDialog> dialogControl_;

public:
    platform::WebBrowser& web;
    platform::RichTextBox& Text2;
    platform::StatusBar StatusBar1;
    platform::CommonDialog& cd;
    platform::Timer Timer1;

    // Members shared by the window's subsystems.
    bool isWebPage = false;
    bool pageViewOn = true;
    bool untitledText = false;
    bool autoBlock = false;
    bool manualBlock = false;
    std::array<std::string, 6> blockedSites;
    settings::Folder appFolder;
    std::string startPage;
    // The page's zoom in percent, for this window alone.
    int zoom = 100;
    // A page element shows over the whole screen at the page's request.
    bool pageFullScreen = false;

private:
    settings::File appFile(std::string_view name) const { return appFolder.file(name); }
    settings::File systemFile(std::string_view name) const;
    void addKeyboardUse();
    // Fits the page, the find bar and the status bar into the client area.
    void layOutPage();
    // The address box's sign for the connection of the page on display.
    void showConnection();
    // Whether the window was full screen before the page asked for it.
    bool fullScreenBeforePage_ = false;
    void readGuardSettings();
    void decideStartPage();
    // A message box of one of the window's handlers. While it is open the
    // page events that its nested event loop delivers leave alone what the
    // handler is working with: no page check runs (so no second blocked
    // message) and the address box keeps its text.
    void msgBox(const std::string& text, int style, const std::string& title = platform::kProgramTitle);
    bool boxOpen() const { return boxesOpen_ > 0; }
    void showBlocked();
    void recordHistory(const std::string& text);

    // Text mode.
    void loadPageSource();
    bool loadFile(const std::string& name);
    // Before text the user changed is replaced: asks whether to save it.
    // False when the user cancels (or the save did not happen).
    bool editedTextMayGo();
    // In the page view of a web page the box is hidden: it takes the page's
    // source, as the text view would show it. False when that cannot be had.
    bool pageTextIntoBox();
    bool showPageViewOfText();  // true when it saved the text
    void directSave();
    void saveThroughDialog();
    // The file that a save to the name chosen in a save dialog changes (a
    // link's target); nothing when nothing may be written there (a device, a
    // pipe, a folder, a link to none: said so) or the user does not want the
    // file that is there replaced.
    std::optional<std::string> fileToWrite(const std::string& chosen);
    void writeText(const std::string& name);
    textmode::CurrentFile currentFile_;
    int boxesOpen_ = 0;
    // What the status bar says about downloads and printing until the next
    // page load: the timer shows it instead of "Done".
    std::string statusNote_;
    int downloadsRunning_ = 0;
    PopUps popUps_;
    // The page's own dialogs since the page was opened, whether the user
    // stopped its further ones, whether one is open now, and whether the
    // window was closed meanwhile (it closes once that dialog has returned).
    int pageDialogs_ = 0;
    bool pageDialogsStopped_ = false;
    bool pageDialogOpen_ = false;
    bool closeAfterPageDialog_ = false;

    platform::ProgramServices& program_;
};

inline constexpr const char* kTitleSuffix = " - OBRE";
inline constexpr const char* kHtmlMode = "Html Mode";
inline constexpr const char* kTextMode = "Text Mode";
// The status bar's panel that shows the zoom while it is not 100%.
inline constexpr std::size_t kZoomPanel = 5;
// New cannot hand over an address that url.dat's quoted field cannot hold.
inline constexpr const char* kTextChangedQuestion = "The text has been changed. Do you want to save it?";
inline constexpr const char* kNoPageSource =
    "The page's source cannot be had yet, so nothing was saved. Try again when the page has loaded.";
inline constexpr const char* kDownloadDialogTitle = "Save As";
inline constexpr const char* kSaveDialogTitle = "Save As";
inline constexpr const char* kDownloadComplete = "Download complete: ";
inline constexpr const char* kDownloadCancelled = "Download cancelled: ";
inline constexpr const char* kDownloadFailed = "Download failed: ";
inline constexpr const char* kPrinting = "Printing";
inline constexpr const char* kPrinted = "Printed";
inline constexpr const char* kPrintFailed = "The page could not be printed.";
inline constexpr const char* kNewWindowQuote =
    "An address holding a double quote (\") cannot be opened in a new window.";

}  // namespace obre::browser
