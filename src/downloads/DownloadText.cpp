/*
 * Turns a download's byte counts and state into the text the Downloads list shows: sizeText picks
 * a unit by size, and downloadLine puts the file name before progress, speed or the end state.
 */
#include "downloads/DownloadText.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace obre::downloads {

std::string sizeText(long long bytes) {
    char text[48];
    const double b = static_cast<double>(bytes);
    if (bytes < 1024) {
        std::snprintf(text, sizeof text, "%lld bytes", bytes);
    } else if (bytes < 1024 * 1024) {
        // Rounded to the nearest KiB: 1536 bytes gives (1536 + 512) / 1024 = 2 KiB.
        std::snprintf(text, sizeof text, "%lld KiB", (bytes + 512) / 1024);
    } else if (bytes < 1024LL * 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f MiB", b / (1024.0 * 1024.0));
    } else {
        std::snprintf(text, sizeof text, "%.1f GiB", b / (1024.0 * 1024.0 * 1024.0));
    }
    return text;
}

std::string downloadLine(const Download& download) {
    std::string line = std::filesystem::path(download.file).filename().string() + " \xE2\x80\x94 ";
    switch (download.state) {
    case DownloadState::Running: {
        if (download.total > 0) {
            // Whole percent by integer division: 262144 of 1048576 bytes gives 25.
            line += std::to_string(100 * download.received / download.total) + "% of " + sizeText(download.total);
        } else {
            line += sizeText(download.received);
        }
        // The speed is the average from the start to the last report, shown once more than 0.1 s
        // lies between them: 2560000 bytes in 10 s gives 256000 bytes/s, which sizeText shows as
        // 250 KiB/s.
        const auto elapsed = std::chrono::duration<double>(download.lastReport - download.started).count();
        if (elapsed > 0.1) line += ", " + sizeText(static_cast<long long>(download.received / elapsed)) + "/s";
        return line;
    }
    case DownloadState::Complete: return line + "done, " + sizeText(download.received);
    case DownloadState::Cancelled: return line + "cancelled";
    case DownloadState::Failed: return line + "failed: " + download.reason;
    }
    return line;
}

}  // namespace obre::downloads
