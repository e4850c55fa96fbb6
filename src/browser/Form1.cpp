#include "browser/Form1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ProgramServices.h"

namespace obre::browser {

using platform::Rect;

namespace {
constexpr int kClientWidth = 7575;
constexpr int kClientHeight = 6585;
constexpr int kPageTop = 600;
constexpr int kTimerIntervalMs = 1000;
constexpr int kFindBarHeight = 390;

// A placement value as the settings store keeps it: a single-precision
// number in decimal, a whole number as its digits alone.
std::string placementText(int twips) {
    const float value = static_cast<float>(twips);
    if (std::nearbyint(value) == value) return std::to_string(static_cast<long long>(value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}
}  // namespace

Form1::Form1(platform::ProgramServices& program)
    : Form("Form1", platform::kProgramTitle, kClientWidth, kClientHeight),
      tbtoolbar("tbtoolbar", {"Back", "Forward", "Stop", "Refresh"}, Rect{0, 0, 12000, 570}),
      Text1("Text1", "http://", Rect{0, 0, 6255, 315}, true, &tbtoolbar),
      Frame1("Frame1", "", Rect{0, 120, 3855, 495}, false, &tbtoolbar),
      f("f", "HTML Format", Rect{4800, 240, 1455, 255}, false, &tbtoolbar),
      loadtxt("loadtxt", "Open File", Rect{6240, 240, 855, 255}, true, &tbtoolbar),
      sa("sa", "Save File", Rect{7080, 240, 975, 255}, true, &tbtoolbar),
      so("so", "Text", Rect{8040, 240, 615, 255}, true, &tbtoolbar),
      cmdDownloads("cmdDownloads", "Downloads", Rect{8640, 240, 1095, 255}, true, &tbtoolbar),
      ProgressBar1("ProgressBar1", 100, Rect{2400, 5760, 6255, 255}, true, &tbtoolbar),
      probar("probar", 100, Rect{0, 0, 6255, 315}, false),
      go("go", "Go", Rect{6240, 0, 375, 255}),
      Command3("Command3", "New", Rect{6600, 0, 615, 255}),
      home("home", "Home", Rect{7200, 0, 735, 255}),
      Command1("Command1", "Access Ombrel's Bookmark", Rect{7920, 0, 2295, 255}),
      options("options", "Options", Rect{10200, 0, 855, 255}),
      Command2("Command2", "About", Rect{11040, 0, 975, 255}),
      bkcolor("bkcolor", "BG Colour", Rect{7200, 0, 1095, 255}, false),
      Frame2("Frame2", "", Rect{7200, 0, 4815, 255}, false),
      txtcolor("txtcolor", "Text Colour", Rect{1080, 0, 1335, 255}, true, &Frame2),
      fonter("fonter", "Font", Rect{2400, 0, 855, 255}, true, &Frame2),
      findbar("findbar", "", Rect{0, kClientHeight - 255 - kFindBarHeight, kClientWidth, kFindBarHeight}, false),
      findlabel("findlabel", "Find:", Rect{60, 75, 450, 255}, true, &findbar),
      findtext("findtext", "", Rect{510, 45, 2400, 300}, true, &findbar),
      findcount("findcount", "", Rect{3000, 75, 1200, 255}, true, &findbar),
      findprev("findprev", "Previous", Rect{4260, 45, 900, 300}, true, &findbar),
      findnext("findnext", "Next", Rect{5220, 45, 900, 300}, true, &findbar),
      findclose("findclose", "Close", Rect{6180, 45, 900, 300}, true, &findbar),
      webControl_(program.host().createWebBrowser("web", Rect{0, kPageTop, 12240, 7455}, true)),
      textControl_(program.host().createRichTextBox("Text2", Rect{0, kPageTop, 12015, 7455}, false)),
      dialogControl_(program.host().createCommonDialog()),
      web(*webControl_),
      Text2(*textControl_),
      StatusBar1("StatusBar1", {"Status", std::string("OBRE ") + platform::kProgramVersion, "By the OBRE contributors", "", ""},
                 Rect{0, 6330, kClientWidth, 255}),
      cd(*dialogControl_),
      Timer1("Timer1", kTimerIntervalMs),
      program_(program),
      boxes_(program.host(), *this, cd),
      status_(StatusBar1),
      guard_(web, boxes_, program),
      textView_({so, f, Frame1, Frame2, fonter, txtcolor, bkcolor, Text1, StatusBar1, probar, web, Text2}, *this,
                program.host(), boxes_, [this](std::string_view text) { return guard_.refusesText(text); },
                program.folders().app, [this] { go_Click(); }),
      pageTools_({findbar, findtext, findcount, Text1, StatusBar1, web}, *this, program, textView_,
                 [this] { layOutPage(); }),
      siteQuestions_(*this, program, boxes_, guard_, status_) {
    Command3.setToolTip("New Window");
    // The zoom panel stands after the mode panel and only while it has
    // something to say.
    // The first panel takes the room the others leave: a link's address or
    // a download's end must be readable there (1000 twips cut them short).
    StatusBar1.panelWidths = {0, platform::StatusBar::kPanelFitsText, platform::StatusBar::kPanelFitsText, 1440, 1200};
    StatusBar1.setPanelVisible(kZoomPanel, false);
    Timer1.setEnabled(true);

    // Drawing order: later controls lie over earlier ones, so probar covers
    // the address box, the page and text view share one area, and in the text
    // view the frames of the text tools cover the page commands and the
    // buttons of the first row.
    add({&tbtoolbar, &Frame1, &Text1, &f, &loadtxt, &sa, &so, &cmdDownloads, &ProgressBar1, &go, &Command3, &home, &Command1,
         &options, &Command2, &Frame2, &bkcolor, &txtcolor, &fonter, &web, &Text2, &findbar, &findlabel, &findtext,
         &findcount, &findprev, &findnext, &findclose, &StatusBar1, &probar, &Timer1});

    web.setEvents(this);
    go.onClick = [this] { go_Click(); };
    Text1.onKeyPress = [this](int key) { Text1_KeyPress(key); };
    home.onClick = [this] { home_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    options.onClick = [this] { options_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    cmdDownloads.onClick = [this] { cmdDownloads_Click(); };
    tbtoolbar.onButtonClick = [this](const std::string& key) { tbtoolbar_ButtonClick(key); };
    probar.onMouseDown = [this] { probar_MouseDown(); };
    so.onClick = [this] { so_Click(); };
    loadtxt.onClick = [this] { loadtxt_Click(); };
    sa.onClick = [this] { sa_Click(); };
    f.onClick = [this] { f_Click(); };
    bkcolor.onClick = [this] { bkcolor_Click(); };
    txtcolor.onClick = [this] { txtcolor_Click(); };
    fonter.onClick = [this] { fonter_Click(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    findtext.onChange = [this] { findtext_Change(); };
    findtext.onKeyPress = [this](int key) { findtext_KeyPress(key); };
    findnext.onClick = [this] { findnext_Click(); };
    findprev.onClick = [this] { findprev_Click(); };
    findclose.onClick = [this] { findclose_Click(); };
    addKeyboardUse();
}

Form1::~Form1() { web.setEvents(nullptr); }

platform::Host& Form1::host() const { return program_.host(); }

settings::File Form1::appFile(std::string_view name) const { return program_.folders().app.file(name); }

int Form1::openingWidth() const {
    int width = designWidth();
    for (const platform::Control* button : {&go, &Command3, &home, &Command1, &options, &Command2}) {
        width = std::max(width, button->rect().left + button->rect().width);
    }
    return width;
}

void Form1::Form_Resize() {
    static constexpr std::array<const char*, 4> kKeys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    const std::array<int, 4> values{placement.left, placement.top, placement.width, placement.height};
    for (std::size_t i = 0; i < kKeys.size(); ++i) host().SaveSetting("Settings", kKeys[i], placementText(values[i]));

    layOutPage();
}

void Form1::layOutPage() {
    // The page (or the text view) fills the window below the toolbar strip
    // down to the find bar while it is open, then the status bar, which
    // keeps to the bottom edge. A window too small for that (minimised)
    // leaves the sizes as they were.
    // An element the page shows full screen covers the whole window.
    StatusBar1.setVisible(!pageTools_.pageFullScreen());
    if (pageTools_.pageFullScreen()) {
        if (placement.clientWidth > 0 && placement.clientHeight > 0) {
            web.setRect(Rect{0, 0, placement.clientWidth, placement.clientHeight});
        }
        return;
    }
    web.setRect(Rect{web.rect().left, kPageTop, web.rect().width, web.rect().height});
    const int statusHeight = StatusBar1.rect().height;
    const int findHeight = findbar.visible() ? kFindBarHeight : 0;
    if (placement.clientWidth > 100) {
        const int width = placement.clientWidth - 100;
        web.setWidth(width);
        Text2.setWidth(width);
        StatusBar1.setRect(Rect{0, placement.clientHeight - statusHeight, placement.clientWidth, statusHeight});
        findbar.setRect(Rect{0, placement.clientHeight - statusHeight - kFindBarHeight, placement.clientWidth,
                             kFindBarHeight});
    }
    const int pageHeight = placement.clientHeight - kPageTop - statusHeight - findHeight;
    if (pageHeight > 0) {
        web.setHeight(pageHeight);
        Text2.setHeight(pageHeight);
    }
}

}  // namespace obre::browser
