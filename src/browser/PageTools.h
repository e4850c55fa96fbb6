#pragma once
// The page tools of a browser window: find in page, zoom, full screen and
// the address box's sign for the connection. None of them navigates, writes
// the history file or passes the content guard by: find only reads the page
// on display, zoom and full screen only change how it is drawn. The window's
// zoom and whether the page shows an element full screen live here alone.
#include <functional>

#include "platform/Control.h"
#include "platform/Form.h"

namespace obre::platform {
class ProgramServices;
class WebBrowser;
}  // namespace obre::platform

namespace obre::browser {

class TextView;

class PageTools {
public:
    struct Controls {
        platform::Frame& findbar;
        platform::TextBox& findtext;
        platform::Label& findcount;
        platform::ComboBox& Text1;
        platform::StatusBar& StatusBar1;
        platform::WebBrowser& web;
    };
    // layOut fits the page, the find bar and the status bar into the window
    // again, after the find bar or the page's full-screen view changed.
    PageTools(Controls controls, platform::Form& window, platform::ProgramServices& program, const TextView& view,
              std::function<void()> layOut);

    // The find bar. Find opens it (nothing in the text view); Next and
    // Previous open it while it is closed.
    void findOpen();
    void findChanged();
    void findNext();
    void findPrevious();
    void findClose();
    void foundMatches(int activeMatch, int matches);

    int zoom() const { return zoom_; }
    void zoomTo(int percent);
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void zoomWheel(int steps);

    bool pageFullScreen() const { return pageFullScreen_; }
    void fullScreenKey();  // F11
    bool pageAsksFullScreen(bool on);
    // Esc: ends a page's full-screen view, else closes the find bar; false
    // when it did neither.
    bool escape();

    // The sign of the connection the page on display came over; none for
    // the engine's own page of a failed load, nor for a local file shown in
    // the text view.
    void showConnection();
    void clearConnection();
    // A new page loads: the find bar's count was the old page's.
    void pageLeft();

private:
    Controls c_;
    platform::Form& window_;
    platform::ProgramServices& program_;
    const TextView& view_;
    std::function<void()> layOut_;
    int zoom_;
    bool pageFullScreen_ = false;
    // Whether the window was full screen before the page asked for it.
    bool fullScreenBeforePage_ = false;
};

// The status bar's panel that shows the zoom while it is not 100%.
inline constexpr std::size_t kZoomPanel = 5;

}  // namespace obre::browser
