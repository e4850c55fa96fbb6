// The page source snapshot on the real platform, run headless (offscreen):
// a browser window with the automatic block on loads a page of 10 MiB of
// HTML without a keyword from 127.0.0.1, and reloads it: RUNS loads in all.
// For each load it times
//   load:     the load started to the load finished (the engine's own work:
//             transfer, parsing, layout);
//   snapshot: the load finished to the page source snapshot arrived (the
//             script that reads the markup in the renderer, the transfer,
//             and the conversion to the core's text);
//   check:    the guard's page check that the fresh snapshot runs;
//   status:   a status-text change with the snapshot in place (as a hovered
//             link raises it), which runs the page check again.
// Prints each load and the medians.
// Usage: page_source_bench [RUNS [MIB]]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "browser/Form1.h"
#include "browser/Program.h"
#include "platform/qt/QtHost.h"
#include "settings/Files.h"
#include "settings/Record.h"
#include "../support/HeadlessApp.h"
#include "../support/HtmlPage.h"
#include "support/PageServer.h"

namespace {

using Clock = std::chrono::steady_clock;
// A page this large takes the engine a while to lay out on a slow machine.
constexpr int kTimeoutMs = 600000;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Stands between the browser control and its window: passes every event on
// and notes when the load finished, when the snapshot arrived and how long
// the window's handlers took.
class EventTimer : public obre::platform::WebBrowserEvents {
public:
    explicit EventTimer(obre::platform::WebBrowserEvents& window) : window_(window) {}

    void web_StatusTextChange(const std::string& text) override { window_.web_StatusTextChange(text); }
    void web_ProgressChange(long progress, long progressMax) override {
        window_.web_ProgressChange(progress, progressMax);
    }
    void web_DownloadBegin() override {
        started = Clock::now();
        window_.web_DownloadBegin();
    }
    void web_DownloadComplete() override {
        finished = Clock::now();
        snapshot.reset();
        window_.web_DownloadComplete();
    }
    obre::platform::WebBrowser* web_NewWindow2() override { return window_.web_NewWindow2(); }
    void web_SourceChanged() override {
        const auto arrived = Clock::now();
        window_.web_SourceChanged();
        if (!snapshot) {
            snapshot = arrived;
            checkMs = msBetween(arrived, Clock::now());
        }
    }

    Clock::time_point started;
    Clock::time_point finished;
    std::optional<Clock::time_point> snapshot;
    double checkMs = 0;

private:
    obre::platform::WebBrowserEvents& window_;
};

template <typename Condition>
bool waitFor(Condition condition) {
    // Wakes the waiting loop now and then to look again; between looks the
    // thread sleeps and leaves the processor to the engine.
    QTimer tick;
    tick.start(5);
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > kTimeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    obre::bench::HeadlessApp app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    const int mebibytes = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 10;

    const std::string html = obre::bench::htmlPage(static_cast<std::size_t>(mebibytes) << 20);
    obre::guitest::PageServer server;
    if (!server.start()) return 1;
    server.setPage(QStringLiteral("/big"), QByteArray::fromStdString(html));
    const QString address = server.address(QStringLiteral("/big"));

    QTemporaryDir appFolder, systemFolder;
    {
        std::ofstream data(appFolder.filePath(QStringLiteral("data.dat")).toStdString(), std::ios::binary);
        data << obre::settings::Field::text(address.toStdString()).encoded() << "\r\n";
        std::ofstream guard(
            systemFolder.filePath(QString::fromLatin1(obre::settings::kAutoBlockFile.data(),
                                                      static_cast<int>(obre::settings::kAutoBlockFile.size())))
                .toStdString(),
            std::ios::binary);
        guard << "\"true\"\r\n";
    }
    obre::qt::QtHost host(obre::qt::QtHost::Options{app.path(QStringLiteral("web"))});
    obre::Program program(host, obre::Folders{obre::settings::Folder(appFolder.path().toStdString()),
                                              obre::settings::Folder(systemFolder.path().toStdString())});
    host.setProgram(&program);

    auto& window = program.openBrowserWindow();
    if (!window.autoBlock) {
        std::puts("the automatic block is not on");
        return 1;
    }
    EventTimer timer(window);
    window.web.setEvents(&timer);

    std::printf("Page source snapshot, offscreen: a %d MiB page from %s, %d loads\n", mebibytes, qPrintable(address),
                runs);
    std::printf("%4s  %12s  %14s  %12s  %12s  %14s\n", "run", "load", "snapshot", "check", "status", "source bytes");
    std::vector<double> loadMs, snapshotMs, checkMs, statusMs;
    for (int run = 1; run <= runs; ++run) {
        if (run > 1) {
            timer.snapshot.reset();
            window.web.Refresh2(1);
        }
        if (!waitFor([&] { return timer.snapshot.has_value() && !window.web.Busy(); }) || program.ended()) {
            std::puts("the page did not load, or the guard blocked it");
            return 1;
        }
        const auto source = window.web.DocumentSource();
        if (!source || source->size() < html.size() / 2) {
            std::puts("the snapshot is not the page's source");
            return 1;
        }
        const auto before = Clock::now();
        window.web_StatusTextChange("http://127.0.0.1/a-hovered-link");
        const double status = msBetween(before, Clock::now());
        loadMs.push_back(msBetween(timer.started, timer.finished));
        snapshotMs.push_back(msBetween(timer.finished, *timer.snapshot));
        checkMs.push_back(timer.checkMs);
        statusMs.push_back(status);
        std::printf("%4d  %9.0f ms  %11.1f ms  %9.2f ms  %9.2f ms  %14zu\n", run, loadMs.back(), snapshotMs.back(),
                    checkMs.back(), status, source->size());
        std::fflush(stdout);
    }
    std::printf("median  load %.0f ms, snapshot %.1f ms, check on the snapshot %.2f ms, status change %.2f ms\n",
                median(loadMs), median(snapshotMs), median(checkMs), median(statusMs));
    window.web.setEvents(&window);
    return program.ended() ? 1 : 0;
}
