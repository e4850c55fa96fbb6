#pragma once
// The first panel of a browser window's status bar. The page's events write
// what the page is doing (Connecting, Loading, Done), a link under the
// pointer shows its address for as long as the pointer stays on it; what
// the window has to tell of itself (a download's end, a print, a refused
// pop-up) stays until the next page load, and the idle timer shows it
// instead of "Done".
#include <string>

#include "platform/Control.h"

namespace obre::browser {

class StatusLine {
public:
    explicit StatusLine(platform::StatusBar& bar) : bar_(bar) {}

    void show(const std::string& text) {
        if (hovered_.empty()) bar_.setPanel(1, text);
    }
    // The pointer is over a link to that address (empty: it left): the
    // address stays in the panel until it leaves, whatever else comes.
    void hover(const std::string& address) {
        hovered_ = address;
        if (!hovered_.empty()) return bar_.setPanel(1, hovered_);
        idle();
    }
    void note(const std::string& text) {
        note_ = text;
        show(note_);
    }
    void clearNote() { note_.clear(); }
    // The idle timer's tick.
    void idle() { show(note_.empty() ? std::string("Done") : note_); }

private:
    platform::StatusBar& bar_;
    std::string note_;
    std::string hovered_;
};

inline constexpr const char* kDownloadComplete = "Download complete: ";
inline constexpr const char* kDownloadCancelled = "Download cancelled: ";
inline constexpr const char* kDownloadFailed = "Download failed: ";
inline constexpr const char* kPrinting = "Printing";
inline constexpr const char* kPrinted = "Printed";
inline constexpr const char* kPrintFailed = "The page could not be printed.";

}  // namespace obre::browser
