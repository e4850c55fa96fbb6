// The line the Downloads window shows for each download.
#include "downloads/DownloadText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fakes/TestProgram.h"

namespace obre::downloads {
namespace {

using namespace std::chrono_literals;

// Builds a Download whose lastReport lies running after started, which gives the elapsed time the
// rate is worked from; a total of -1 gives a line with no percentage.
Download download(DownloadState state, long long received, long long total, std::chrono::milliseconds running,
                  std::string reason = {}) {
    Download d;
    d.file = "/home/me/Downloads/report.pdf";
    d.state = state;
    d.received = received;
    d.total = total;
    d.reason = std::move(reason);
    d.lastReport = d.started + running;
    return d;
}

TEST(DownloadLine, TellsTheNameAndWhereTheDownloadStands) {
    const std::string name = "report.pdf \xE2\x80\x94 ";
    // Worked rates: 262144 bytes in 1000 ms is 256 KiB/s and a quarter of 1 MiB; 300 KiB in 2000
    // ms is 150 KiB/s; with no time elapsed, no rate is shown.
    EXPECT_EQ(downloadLine(download(DownloadState::Running, 262144, 1048576, 1000ms)), name + "25% of 1.0 MiB, 256 KiB/s");
    EXPECT_EQ(downloadLine(download(DownloadState::Running, 300 * 1024, -1, 2000ms)), name + "300 KiB, 150 KiB/s");
    EXPECT_EQ(downloadLine(download(DownloadState::Running, 0, -1, 0ms)), name + "0 bytes");
    EXPECT_EQ(downloadLine(download(DownloadState::Complete, 3 << 20, 3 << 20, 5000ms)), name + "done, 3.0 MiB");
    EXPECT_EQ(downloadLine(download(DownloadState::Cancelled, 10, 100, 100ms)), name + "cancelled");
    EXPECT_EQ(downloadLine(download(DownloadState::Failed, 10, 100, 100ms, "Network Failed")),
              name + "failed: Network Failed");
}

// 1536 bytes is 1.5 KiB and shows as 2 KiB, so KiB values are whole numbers while MiB and GiB keep
// one decimal.
TEST(SizeText, ReadsAsAPersonWouldSayIt) {
    EXPECT_EQ(sizeText(512), "512 bytes");
    EXPECT_EQ(sizeText(1536), "2 KiB");
    EXPECT_EQ(sizeText(5 * 1024 * 1024 + 512 * 1024), "5.5 MiB");
    EXPECT_EQ(sizeText(3LL << 30), "3.0 GiB");
}

// A file counts as runnable when it has an execute bit, as 0755 and 0744 show, or when its name
// ends in .desktop in any letter case; chmod sets each mode explicitly, so the result does not
// depend on the mode writeFile leaves.
TEST(MayRunAsProgram, ExecutablesAndDesktopEntriesAreNeverOpened) {
    fakes::TempDir dir;
    const auto file = [&dir](const char* name, mode_t mode) {
        const auto path = dir.path() / name;
        fakes::writeFile(path, "x");
        ::chmod(path.c_str(), mode);
        return path.string();
    };
    EXPECT_TRUE(mayRunAsProgram(file("tool", 0755)));
    EXPECT_TRUE(mayRunAsProgram(file("run.sh", 0744)));
    EXPECT_TRUE(mayRunAsProgram(file("launcher.DESKTOP", 0644)));
    EXPECT_FALSE(mayRunAsProgram(file("report.pdf", 0644)));
}

}  // namespace
}  // namespace obre::downloads
