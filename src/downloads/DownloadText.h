#pragma once
// What the Downloads window says of a download: one line with the file's
// name and where the download stands.
#include <string>

#include "downloads/DownloadList.h"

namespace obre::downloads {

// "512 bytes", "300 KiB", "1.2 MiB", "2.0 GiB".
std::string sizeText(long long bytes);

// "report.pdf — 25% of 1.0 MiB, 250 KiB/s", "report.pdf — 300 KiB, 250 KiB/s"
// (length unknown), "report.pdf — done, 1.0 MiB", "report.pdf — cancelled",
// "report.pdf — failed: the server sent less than it announced".
std::string downloadLine(const Download& download);

}  // namespace obre::downloads
