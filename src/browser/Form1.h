#pragma once
// The browser window. It holds its controls and keeps the handler names of
// its design; each handler is a short call into the part that owns what it
// works on: the boxes it opens (WindowBoxes), the content guard
// (WindowGuard), the text view (TextView), the page tools (PageTools), what
// sites ask (SiteQuestions) and the status line (StatusLine). The handlers
// are spread over one file per subsystem: Form1.cpp (construction, layout),
// Form1_Startup.cpp (start-up, shutdown, New), and the files of navigation,
// page events, toolbar, text mode, page tools, site questions and window
// buttons.
#include <memory>
#include <optional>
#include <string>

#include "browser/PageTools.h"
#include "browser/SiteQuestions.h"
#include "browser/StatusLine.h"
#include "browser/TextView.h"
#include "browser/WindowBoxes.h"
#include "browser/WindowGuard.h"
#include "platform/Host.h"
#include "settings/SettingsFile.h"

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
    void cmdDownloads_Click();

    // Text mode.
    void so_Click();
    void loadtxt_Click();
    void sa_Click();
    void f_Click();
    void bkcolor_Click();
    void txtcolor_Click();
    void fonter_Click();

    // Page tools: find in page, zoom, full screen.
    void findOpen();  // Ctrl+F
    void findtext_Change();
    void findtext_KeyPress(int keyAscii);
    void findnext_Click();
    void findprev_Click();
    void findclose_Click();
    void zoomIn_Key();
    void zoomOut_Key();
    void zoomReset_Key();
    void fullScreen_Key();  // F11
    // Esc: ends a page's full-screen view, else closes the find bar, else
    // takes back what is being typed in the address box, else stops the page.
    void escape_Key();
    // Prints the page (Ctrl+P) in the page view.
    void printPage();

    // Browser control events.
    void web_StatusTextChange(const std::string& text) override;
    void web_LinkHovered(const std::string& address) override;
    void web_TitleChange() override;
    void web_LocationChange() override;
    void web_WindowClosing() override;
    void web_ProgressChange(long progress, long progressMax) override;
    void web_DownloadBegin() override;
    void web_DownloadComplete() override;
    platform::WebBrowser* web_NewWindow2(bool personAsked) override;
    void web_PageChecked(bool found) override;
    bool web_BeforeNavigate2(const std::string& address, bool page) override;
    bool web_DownloadRefused(const std::string& address) override;
    void web_DownloadEnded(const std::string& file, platform::DownloadEnd end) override;
    bool web_PageIsDownload() override;
    void web_PrintComplete(bool ok) override;
    void web_FindResult(int activeMatch, int matches) override;
    bool web_FullScreenRequested(bool on) override;
    void web_ZoomWheel(int steps) override;
    std::optional<platform::SignIn> web_SignInRequested(const platform::SignInRequest& request) override;
    bool web_PermissionRequested(const std::string& site, platform::PagePermission what) override;
    platform::PageDialogAnswer web_PageDialog(const platform::PageDialog& dialog) override;
    bool web_CertificateError(const std::string& address, const std::string& hostName, const std::string& reason,
                              bool mayGoOn) override;
    platform::MessagePage web_MessagePage(platform::PageTrouble what, const std::string& address,
                                          const std::string& reason) override;

    // What the window shows, for the program and for tests.
    bool pageViewShown() const { return textView_.pageViewShown(); }
    int zoom() const { return pageTools_.zoom(); }
    // Its parts, as far as their interfaces tell.
    const TextView& textView() const { return textView_; }
    const WindowGuard& guard() const { return guard_; }

    // Controls, named as in the window's design.
    platform::Toolbar tbtoolbar;
    platform::ComboBox Text1;
    platform::Frame Frame1;
    platform::Button f;
    platform::Button loadtxt;
    platform::Button sa;
    platform::Button so;
    // Brings up the program's Downloads window (Ctrl+Shift+Y).
    platform::Button cmdDownloads;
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

private:
    platform::Host& host() const;
    settings::File appFile(std::string_view name) const;
    void addKeyboardUse();
    // Fits the page, the find bar and the status bar into the client area.
    void layOutPage();
    void decideStartPage();
    void recordHistory(const std::string& text);
    // The New action: a new window on the address (page view) or a new
    // untitled text (text view).
    void newAction();
    // The window's title, from its page's.
    void showTitle();
    // The address box shows the page's address, unless the user is typing
    // there or one of the window's own boxes is open.
    void showAddress();

    platform::ProgramServices& program_;
    WindowBoxes boxes_;
    StatusLine status_;
    WindowGuard guard_;
    TextView textView_;
    PageTools pageTools_;
    SiteQuestions siteQuestions_;
    // The page the window started on, replaced by Home.
    std::string startPage_;
};

// New cannot hand over an address that url.dat's quoted field cannot hold.
inline constexpr const char* kNewWindowQuote =
    "An address holding a double quote (\") cannot be opened in a new window.";

}  // namespace obre::browser
