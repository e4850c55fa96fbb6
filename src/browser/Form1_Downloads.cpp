// Files out of the page: downloads, which the user places through the save
// dialog, and printing.
#include <string>

#include "browser/ContentGuard.h"
#include "browser/Form1.h"
#include "downloads/DownloadName.h"

namespace obre::browser {

std::optional<std::string> Form1::web_FileDownload(const std::string& address, const std::string& suggestedName) {
    // A file is never shown, so the page check never sees it: its address
    // is checked as a typed address is.
    if (guard::addressBlocked(address, autoBlock, manualBlock, blockedSites)) {
        showBlocked();
        return std::nullopt;
    }
    // The dialog's values belong to the text view's files: they are kept.
    const std::string fileName = cd.FileName, filter = cd.Filter, title = cd.DialogTitle;
    cd.FileName = downloads::downloadPath(host().downloadFolder(), suggestedName, address);
    cd.Filter = "All Files";
    cd.DialogTitle = kDownloadDialogTitle;
    ++boxesOpen_;
    const bool chosen = cd.ShowSave();
    --boxesOpen_;
    const std::string chosenName = cd.FileName;
    cd.FileName = fileName;
    cd.Filter = filter;
    cd.DialogTitle = title;
    std::optional<std::string> path;
    if (chosen && !chosenName.empty()) {
        ++boxesOpen_;
        path = fileToWrite(chosenName);
        --boxesOpen_;
    }
    if (path) ++downloadsRunning_;
    return path;
}

void Form1::web_FileDownloadProgress(const std::string& path, long long received, long long total) {
    std::string note = "Downloading " + path;
    if (total > 0) {
        const double percent = 100.0 * static_cast<double>(received) / static_cast<double>(total);
        probar.setValue(static_cast<float>(percent));
        probar.setVisible(true);
        note += ": " + std::to_string(static_cast<int>(percent)) + "%";
    } else {
        note += ": " + std::to_string(received / 1024) + " KB";
    }
    statusNote_ = note;
    StatusBar1.setPanel(1, statusNote_);
}

void Form1::web_FileDownloadComplete(const std::string& path, platform::DownloadEnd end, const std::string& reason) {
    if (downloadsRunning_ > 0) --downloadsRunning_;
    if (downloadsRunning_ == 0) probar.setVisible(false);
    switch (end) {
    case platform::DownloadEnd::Complete:
        statusNote_ = kDownloadComplete + path;
        break;
    case platform::DownloadEnd::Cancelled:
        statusNote_ = kDownloadCancelled + path;
        break;
    case platform::DownloadEnd::Failed:
        statusNote_ = kDownloadFailed + path;
        break;
    }
    StatusBar1.setPanel(1, statusNote_);
    if (end == platform::DownloadEnd::Failed) {
        msgBox("The file " + path + " could not be downloaded: " + (reason.empty() ? "unknown error" : reason) + ".",
               platform::vbCritical);
    }
}

void Form1::printPage() {
    // The text view has no page on display.
    if (!pageViewOn || !web.visible()) return;
    if (web.ExecWB_Print()) {
        statusNote_ = kPrinting;
        StatusBar1.setPanel(1, statusNote_);
    }
}

void Form1::web_PrintComplete(bool ok) {
    statusNote_ = ok ? kPrinted : "";
    StatusBar1.setPanel(1, ok ? statusNote_ : std::string("Done"));
    if (!ok) msgBox(kPrintFailed, platform::vbCritical);
}

}  // namespace obre::browser
