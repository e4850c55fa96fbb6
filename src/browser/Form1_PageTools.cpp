// Page tools of the browser window (see PageTools): find in page, zoom and
// full screen, and Esc.
#include "browser/Form1.h"

namespace obre::browser {

void Form1::findOpen() { pageTools_.findOpen(); }
void Form1::findtext_Change() { pageTools_.findChanged(); }
void Form1::findtext_KeyPress(int keyAscii) {
    if (keyAscii == 13) pageTools_.findNext();
}
void Form1::findnext_Click() { pageTools_.findNext(); }
void Form1::findprev_Click() { pageTools_.findPrevious(); }
void Form1::findclose_Click() { pageTools_.findClose(); }
void Form1::web_FindResult(int activeMatch, int matches) { pageTools_.foundMatches(activeMatch, matches); }

void Form1::zoomIn_Key() { pageTools_.zoomIn(); }
void Form1::zoomOut_Key() { pageTools_.zoomOut(); }
void Form1::zoomReset_Key() { pageTools_.zoomReset(); }
void Form1::web_ZoomWheel(int steps) { pageTools_.zoomWheel(steps); }

void Form1::fullScreen_Key() { pageTools_.fullScreenKey(); }
bool Form1::web_FullScreenRequested(bool on) { return pageTools_.pageAsksFullScreen(on); }

void Form1::escape_Key() {
    if (pageTools_.escape()) return;
    // In the address box Esc takes back what was typed, as browsers do: the
    // box shows the page's address again and nothing typed is recorded.
    if (Text1.beingEdited()) {
        Text1.setText(web.LocationURL());
        return;
    }
    tbtoolbar.buttonClick("Stop");
}

}  // namespace obre::browser
