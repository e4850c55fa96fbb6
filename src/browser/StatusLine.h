#pragma once
// The first panel of a browser window's status bar. The page's events write
// what the page is doing (Connecting, Loading, Done, a link's address); what
// the window has to tell of itself (a download's end, a print, a refused
// pop-up) stays until the next page load, and the idle timer shows it
// instead of "Done".
#include <string>

#include "platform/Control.h"

namespace obre::browser {

class StatusLine {
public:
    explicit StatusLine(platform::StatusBar& bar) : bar_(bar) {}

    void show(const std::string& text) { bar_.setPanel(1, text); }
    void note(const std::string& text) {
        note_ = text;
        bar_.setPanel(1, note_);
    }
    void clearNote() { note_.clear(); }
    // The idle timer's tick.
    void idle() { bar_.setPanel(1, note_.empty() ? std::string("Done") : note_); }

private:
    platform::StatusBar& bar_;
    std::string note_;
};

inline constexpr const char* kDownloadComplete = "Download complete: ";
inline constexpr const char* kDownloadCancelled = "Download cancelled: ";
inline constexpr const char* kDownloadFailed = "Download failed: ";
inline constexpr const char* kPrinting = "Printing";
inline constexpr const char* kPrinted = "Printed";
inline constexpr const char* kPrintFailed = "The page could not be printed.";

}  // namespace obre::browser
