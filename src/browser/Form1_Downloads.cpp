// Files out of the page: what the window has to do with downloads (the
// program's download list keeps them) and printing.
#include "browser/Form1.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

bool Form1::web_DownloadRefused(const std::string& address) { return guard_.refusesAddress(address); }

void Form1::web_DownloadEnded(const std::string& file, platform::DownloadEnd end) {
    switch (end) {
    case platform::DownloadEnd::Complete: status_.note(kDownloadComplete + file); break;
    case platform::DownloadEnd::Cancelled: status_.note(kDownloadCancelled + file); break;
    case platform::DownloadEnd::Failed: status_.note(kDownloadFailed + file); break;
    }
}

bool Form1::web_PageIsDownload() {
    // A window a link opened for a file to save has nothing to show: it goes
    // at once, without its closing steps, as in other browsers. The last
    // window stays.
    const std::string shown = web.LocationURL();
    if (!shown.empty() && shown != "about:blank") return false;
    if (program_.browserWindowCount() < 2) return false;
    program_.unload(*this);
    return true;
}

void Form1::printPage() {
    // The text view has no page on display.
    if (!textView_.pageViewShown()) return;
    if (web.ExecWB_Print()) status_.note(kPrinting);
}

void Form1::web_PrintComplete(bool ok) {
    if (ok) {
        status_.note(kPrinted);
        return;
    }
    status_.clearNote();
    status_.show("Done");
    boxes_.message(kPrintFailed, platform::vbCritical);
}

}  // namespace obre::browser
