// Page tools of the browser window: find in page, zoom and full screen, and
// the address box's sign for the connection. None of them navigates, writes
// the history file or passes the content guard by: find only reads the page
// on display, zoom and full screen only change how it is drawn.
#include "browser/Form1.h"
#include "browser/PageTools.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

void Form1::findOpen() {
    // The find bar searches the page; the text view has no page to search.
    if (!pageViewOn) return;
    if (!findbar.visible()) {
        findbar.setVisible(true);
        layOutPage();
        if (!findtext.text().empty()) web.FindText(findtext.text(), false);
    }
    findtext.focusAndSelect();
}

void Form1::findtext_Change() {
    // Finds as the person types: from the start of the page again.
    if (!findbar.visible()) return;
    if (findtext.text().empty()) findcount.setCaption("");
    web.FindText(findtext.text(), false);
}

void Form1::findtext_KeyPress(int keyAscii) {
    if (keyAscii == 13) findnext_Click();
}

void Form1::findnext_Click() {
    if (!findbar.visible()) return findOpen();
    if (!findtext.text().empty()) web.FindText(findtext.text(), false);
}

void Form1::findprev_Click() {
    if (!findbar.visible()) return findOpen();
    if (!findtext.text().empty()) web.FindText(findtext.text(), true);
}

void Form1::findclose_Click() {
    if (!findbar.visible()) return;
    web.FindText("", false);
    findbar.setVisible(false);
    findcount.setCaption("");
    layOutPage();
    if (pageViewOn) web.focusAndSelect();
}

void Form1::web_FindResult(int activeMatch, int matches) {
    if (!findbar.visible()) return;
    findcount.setCaption(findCountText(findtext.text(), activeMatch, matches));
}

void Form1::zoomTo(int percent) {
    zoom = percent;
    web.setZoomFactor(percent / 100.0);
    StatusBar1.setPanel(kZoomPanel, zoomText(percent));
    StatusBar1.setPanelVisible(kZoomPanel, percent != kZoomNormal);
}

void Form1::zoomIn_Key() { zoomTo(zoomIn(zoom)); }
void Form1::zoomOut_Key() { zoomTo(zoomOut(zoom)); }
void Form1::zoomReset_Key() { zoomTo(kZoomNormal); }

void Form1::web_ZoomWheel(int steps) {
    int percent = zoom;
    for (; steps > 0; --steps) percent = zoomIn(percent);
    for (; steps < 0; ++steps) percent = zoomOut(percent);
    if (percent != zoom) zoomTo(percent);
}

void Form1::fullScreen_Key() {
    if (pageFullScreen) {
        // The key leaves the page's full-screen view and the window's; the
        // page tells of its end later.
        fullScreenBeforePage_ = false;
        web.ExitFullScreen();
        setFullScreen(false);
        return;
    }
    setFullScreen(!fullScreen());
}

bool Form1::web_FullScreenRequested(bool on) {
    if (on == pageFullScreen) return true;
    pageFullScreen = on;
    if (on) {
        fullScreenBeforePage_ = fullScreen();
        findclose_Click();
        setFullScreen(true);
    } else {
        setFullScreen(fullScreenBeforePage_);
    }
    layOutPage();
    return true;
}

void Form1::escape_Key() {
    if (pageFullScreen) return web.ExitFullScreen();
    if (findbar.visible()) return findclose_Click();
    tbtoolbar.buttonClick("Stop");
}

void Form1::showConnection() {
    switch (connectionOf(web.LocationURL(), web.LocationHost(), program_.unconfirmedHosts())) {
    case Connection::Secure: Text1.setBadge({"security-high", kSecureText}); break;
    case Connection::NotSecure: Text1.setBadge({"security-low", kNotSecureText}); break;
    case Connection::None: Text1.setBadge({}); break;
    }
}

}  // namespace obre::browser
