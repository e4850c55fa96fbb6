/*
 * Drives the find bar, zoom, full screen, Esc and the connection badge of one browser window
 * through controls it is handed. Most find calls do nothing while the find bar is hidden, and next
 * or previous open it instead. Every zoom change passes through zoomTo, which keeps zoom_ and
 * applies it to the control and the status bar. Full screen keeps two flags: whether the page
 * holds it, and the window's own state before, so that the page leaving full screen restores that
 * state.
 */
#include "browser/PageTools.h"

#include <utility>

#include "browser/PageToolRules.h"
#include "browser/TextView.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

PageTools::PageTools(Controls controls, platform::Form& window, platform::ProgramServices& program,
                     const TextView& view, std::function<void()> layOut)
    : c_(controls), window_(window), program_(program), view_(view), layOut_(std::move(layOut)), zoom_(kZoomNormal) {}

void PageTools::findOpen() {
    // The find bar searches the page; the text view has no page to search.
    if (!view_.pageViewShown()) return;
    // Only on opening is the bar laid out and an earlier search run again; a second open just
    // refocuses the text.
    if (!c_.findbar.visible()) {
        c_.findbar.setVisible(true);
        layOut_();
        if (!c_.findtext.text().empty()) c_.web.FindText(c_.findtext.text(), false);
    }
    c_.findtext.focusAndSelect();
}

void PageTools::findChanged() {
    // Finds as the person types: from the start of the page again.
    if (!c_.findbar.visible()) return;
    // An empty search is still sent to the page, and its count is cleared here directly.
    if (c_.findtext.text().empty()) c_.findcount.setCaption("");
    c_.web.FindText(c_.findtext.text(), false);
}

void PageTools::findNext() {
    if (!c_.findbar.visible()) return findOpen();
    if (!c_.findtext.text().empty()) c_.web.FindText(c_.findtext.text(), false);
}

void PageTools::findPrevious() {
    if (!c_.findbar.visible()) return findOpen();
    if (!c_.findtext.text().empty()) c_.web.FindText(c_.findtext.text(), true);
}

void PageTools::findClose() {
    if (!c_.findbar.visible()) return;
    c_.web.FindText("", false);
    c_.findbar.setVisible(false);
    c_.findcount.setCaption("");
    layOut_();
    if (view_.pageViewShown()) c_.web.focusAndSelect();
}

void PageTools::foundMatches(int activeMatch, int matches) {
    if (!c_.findbar.visible()) return;
    c_.findcount.setCaption(findCountText(c_.findtext.text(), activeMatch, matches));
}

void PageTools::zoomTo(int percent) {
    zoom_ = percent;
    // For example, 125 percent gives a factor of 1.25, and the zoom panel shows only away from
    // 100.
    c_.web.setZoomFactor(percent / 100.0);
    c_.StatusBar1.setPanel(kZoomPanel, zoomText(percent));
    c_.StatusBar1.setPanelVisible(kZoomPanel, percent != kZoomNormal);
}

void PageTools::zoomIn() { zoomTo(browser::zoomIn(zoom_)); }
void PageTools::zoomOut() { zoomTo(browser::zoomOut(zoom_)); }
void PageTools::zoomReset() { zoomTo(kZoomNormal); }

void PageTools::zoomWheel(int steps) {
    int percent = zoom_;
    // Each wheel step moves one level and stops at the table's ends, so 100 with two steps gives
    // 110 and then 125; an unchanged level applies nothing.
    for (; steps > 0; --steps) percent = browser::zoomIn(percent);
    for (; steps < 0; ++steps) percent = browser::zoomOut(percent);
    if (percent != zoom_) zoomTo(percent);
}

void PageTools::fullScreenKey() {
    if (pageFullScreen_) {
        // The key leaves the page's full-screen view and the window's; the
        // page tells of its end later.
        fullScreenBeforePage_ = false;
        c_.web.ExitFullScreen();
        window_.setFullScreen(false);
        return;
    }
    window_.setFullScreen(!window_.fullScreen());
}

bool PageTools::pageAsksFullScreen(bool on) {
    // A request for the state already held changes nothing and is still accepted.
    if (on == pageFullScreen_) return true;
    pageFullScreen_ = on;
    if (on) {
        // The window's own state is kept so that leaving the page's full screen returns to it, and
        // the find bar closes before the window grows.
        fullScreenBeforePage_ = window_.fullScreen();
        findClose();
        window_.setFullScreen(true);
    } else {
        window_.setFullScreen(fullScreenBeforePage_);
    }
    layOut_();
    return true;
}

bool PageTools::escape() {
    // Esc ends the innermost state first, page full screen and then the find bar; false leaves Esc
    // to the window. The window is restored later, when the page reports the end.
    if (pageFullScreen_) {
        c_.web.ExitFullScreen();
        return true;
    }
    if (c_.findbar.visible()) {
        findClose();
        return true;
    }
    return false;
}

void PageTools::clearConnection() { c_.Text1.setBadge({}); }

void PageTools::pageLeft() { c_.findcount.setCaption(""); }

void PageTools::showConnection() {
    // An error page shows no badge.
    if (c_.web.ShowsErrorPage()) return clearConnection();
    switch (connectionOf(c_.web.LocationURL(), c_.web.LocationHost(), program_.unconfirmedHosts())) {
    case Connection::Secure: c_.Text1.setBadge({"security-high", kSecureText}); break;
    case Connection::NotSecure: c_.Text1.setBadge({"security-low", kNotSecureText}); break;
    case Connection::None: c_.Text1.setBadge({}); break;
    }
}

}  // namespace obre::browser
