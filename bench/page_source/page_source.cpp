// The page source snapshot on the real platform, run headless (offscreen):
// a browser window with the automatic block on loads a page of 10 MiB of
// HTML without a keyword from 127.0.0.1, and reloads it: RUNS loads in all.
// For each load it times
//   load:     the load started to the load finished (the engine's own work:
//             transfer, parsing, layout);
//   snapshot: the load finished to the page source snapshot judged (the
//             script that reads the page in the renderer, the transfer,
//             and the conversion and keyword scan on a worker thread);
//   check:    the window's handling of the verdict;
//   status:   a status-text change (as a hovered link raises it): the
//             window asks the page for its markup, the answer comes later;
//   tick:     TICKS timer ticks on the loaded page, one after the other,
//             each as the window's main thread pays for it: its processor
//             time from the tick (the window asks the page for its markup)
//             to the verdict handled (the answer taken from the engine a
//             slice at a time and handed to a worker thread, which joins and
//             scans it),
//             the part of it in the platform's answer and the window's
//             check, and the wall time from tick to checked answer.
// Prints each load and tick, and the medians with the worst tick against the
// limits of main-thread time per tick: 20 ms median, 50 ms at worst.
// With FRAMES, the page is instead FRAME_KIB KiB of HTML holding FRAMES frames
// of FRAME_KIB KiB each, every other one from another site (localhost on a
// second server): each tick then checks the page and every frame, within
// 5 ms median and 20 ms at worst. It also times a frame's report of its
// markup as the main thread takes it (a frame tells of each change).
// Usage: page_source_bench [RUNS [MIB [TICKS [FRAMES [FRAME_KIB]]]]]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <optional>
#include <vector>

#include "browser/Form1.h"
#include "platform/qt/QtWebBrowser.h"
#include "program/Program.h"
#include "platform/qt/QtHost.h"
#include "../support/HeadlessApp.h"
#include "../support/HtmlPage.h"
#include "../support/StartFiles.h"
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
    obre::platform::WebBrowser* web_NewWindow2(bool personAsked) override {
        return window_.web_NewWindow2(personAsked);
    }
    obre::platform::MessagePage web_MessagePage(obre::platform::PageTrouble what, const std::string& address,
                                                const std::string& reason) override {
        return window_.web_MessagePage(what, address, reason);
    }
    void web_PageChecked(bool found) override {
        const auto arrived = Clock::now();
        window_.web_PageChecked(found);
        lastCheckMs = msBetween(arrived, Clock::now());
        ++answers;
        if (!snapshot) {
            snapshot = arrived;
            checkMs = lastCheckMs;
        }
    }

    Clock::time_point started;
    Clock::time_point finished;
    std::optional<Clock::time_point> snapshot;
    double checkMs = 0;
    double lastCheckMs = 0;
    int answers = 0;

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

// Processor time of the calling thread, the main thread here: where the
// window's handlers run and where the engine hands over a script's answer.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct TickLimits {
    double median;
    double worst;
};
constexpr TickLimits kTickLimits{20, 50};
constexpr TickLimits kFrameTickLimits{5, 20};

const char* verdict(double medianMs, double worstMs, TickLimits limits) {
    return medianMs <= limits.median && worstMs < limits.worst ? "PASS" : "FAIL";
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
    const int ticks = argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : 5;

    const int frames = argc > 4 ? std::max(0, QString::fromLocal8Bit(argv[4]).toInt()) : 0;
    const int frameKib = argc > 5 ? std::max(1, QString::fromLocal8Bit(argv[5]).toInt()) : 100;

    obre::guitest::PageServer server, otherSite;
    if (!server.start() || !otherSite.start()) return 1;
    std::string html;
    std::string frameHtml;
    if (frames == 0) {
        html = obre::bench::htmlPage(static_cast<std::size_t>(mebibytes) << 20);
    } else {
        frameHtml = obre::bench::htmlPage(static_cast<std::size_t>(frameKib) << 10);
        html = obre::bench::htmlPage(static_cast<std::size_t>(frameKib) << 10);
        for (int i = 0; i < frames; ++i) {
            const QString path = QStringLiteral("/frame%1").arg(i);
            QString url = server.address(path);
            if (i % 2) {
                otherSite.setPage(path, QByteArray::fromStdString(frameHtml));
                url = otherSite.url(path).toString().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
            } else {
                server.setPage(path, QByteArray::fromStdString(frameHtml));
            }
            html += "<iframe src=\"" + url.toStdString() + "\"></iframe>\n";
        }
    }
    server.setPage(QStringLiteral("/big"), QByteArray::fromStdString(html));
    const QString address = server.address(QStringLiteral("/big"));

    QTemporaryDir appFolder, systemFolder;
    obre::bench::writeStartFiles(appFolder, systemFolder, address, true);
    obre::qt::QtHost host(obre::qt::QtHost::Options{app.path(QStringLiteral("web"))});
    obre::Program program(host, obre::Folders{obre::settings::Folder(appFolder.path().toStdString()),
                                              obre::settings::Folder(systemFolder.path().toStdString())});
    host.setProgram(&program);

    auto& window = program.openBrowserWindow();
    if (!window.guard().settings().autoBlock) {
        std::puts("the automatic block is not on");
        return 1;
    }
    EventTimer timer(window);
    window.web.setEvents(&timer);

    if (frames == 0) {
        std::printf("Page source snapshot, offscreen: a %d MiB page from %s, %d loads\n", mebibytes,
                    qPrintable(address), runs);
    } else {
        std::printf("Page source snapshot, offscreen: a %d KiB page with %d frames of %d KiB (every other one from "
                    "another site) from %s, %d loads\n",
                    frameKib, frames, frameKib, qPrintable(address), runs);
    }
    std::printf("%4s  %12s  %14s  %12s  %12s  %14s\n", "run", "load", "snapshot", "check", "status", "source bytes");
    std::vector<double> loadMs, snapshotMs, checkMs, statusMs, tickCpuMs, tickWallMs;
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
        // The frames load and tell their markup meanwhile.
        if (frames > 0) {
            const auto settled = Clock::now() + std::chrono::seconds(3);
            waitFor([&] { return Clock::now() >= settled; });
        }
        // The window's own timer stays off while the ticks are timed, and
        // a request still on its way is answered first.
        window.Timer1.setEnabled(false);
        const int answered = timer.answers;
        const auto before = Clock::now();
        window.web_StatusTextChange("http://127.0.0.1/a-hovered-link");
        const double status = msBetween(before, Clock::now());
        if (!waitFor([&] { return timer.answers > answered; })) {
            std::puts("the page never answered");
            return 1;
        }
        loadMs.push_back(msBetween(timer.started, timer.finished));
        snapshotMs.push_back(msBetween(timer.finished, *timer.snapshot));
        checkMs.push_back(timer.checkMs);
        statusMs.push_back(status);
        std::printf("%4d  %9.0f ms  %11.1f ms  %9.2f ms  %9.2f ms  %14zu\n", run, loadMs.back(), snapshotMs.back(),
                    checkMs.back(), status, source->size());
        for (int tick = 1; tick <= ticks; ++tick) {
            const int answersBefore = timer.answers;
            const double cpuBefore = threadCpuMs();
            const auto wallBefore = Clock::now();
            window.Timer1_Timer();
            const double requestMs = threadCpuMs() - cpuBefore;
            if (!waitFor([&] { return timer.answers > answersBefore; }) || program.ended()) {
                std::puts("the tick was not answered, or the guard blocked the page");
                return 1;
            }
            const double cpu = threadCpuMs() - cpuBefore;
            const double wall = msBetween(wallBefore, Clock::now());
            tickCpuMs.push_back(cpu);
            tickWallMs.push_back(wall);
            std::printf("      tick %d: main thread %.1f ms (request %.2f ms, check %.2f ms), answered after %.1f ms\n",
                        tick, cpu, requestMs, timer.lastCheckMs, wall);
        }
        window.Timer1.setEnabled(true);
        std::fflush(stdout);
    }
    std::printf("median  load %.0f ms, snapshot %.1f ms, check on the snapshot %.2f ms, status change %.2f ms\n",
                median(loadMs), median(snapshotMs), median(checkMs), median(statusMs));
    const double worstTick = *std::max_element(tickCpuMs.begin(), tickCpuMs.end());
    if (frames == 0) {
        std::printf("timer tick on a %d MiB page: main thread %.1f ms median, %.1f ms at worst, limits %.0f ms median "
                    "and %.0f ms at worst: %s; answered after %.1f ms median\n",
                    mebibytes, median(tickCpuMs), worstTick, kTickLimits.median, kTickLimits.worst,
                    verdict(median(tickCpuMs), worstTick, kTickLimits), median(tickWallMs));
    } else {
        // A frame's report as the page hands it over: converted and kept.
        auto* page = dynamic_cast<obre::qt::QtWebBrowser&>(window.web).page();
        const QString markup = QString::fromStdString(frameHtml);
        std::vector<double> reportMs;
        for (int i = 0; i < 20; ++i) {
            const double before = threadCpuMs();
            emit page->frameShown(QStringLiteral("bench"), markup);
            reportMs.push_back(threadCpuMs() - before);
            emit page->frameGone(QStringLiteral("bench"));
        }
        std::printf("timer tick on a page with %d frames of %d KiB: main thread %.1f ms median, %.1f ms at worst, "
                    "limits %.0f ms median and %.0f ms at worst: %s; answered after %.1f ms median; a frame's report "
                    "%.2f ms median\n",
                    frames, frameKib, median(tickCpuMs), worstTick, kFrameTickLimits.median, kFrameTickLimits.worst,
                    verdict(median(tickCpuMs), worstTick, kFrameTickLimits), median(tickWallMs), median(reportMs));
    }
    window.web.setEvents(&window);
    return program.ended() ? 1 : 0;
}
