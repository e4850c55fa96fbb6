// Endurance, run headless (offscreen platform): one OBRE process opens N
// browser windows on a page served from 127.0.0.1, waits until all have
// loaded, closes them as a person would, lets the deferred deletions run,
// and does that ROUNDS times. One more window stays open throughout, since
// the program ends when its last window goes.
//
// After each round it reads the memory of this process (RSS and PSS, and
// what glibc's malloc has in use) and of the whole process tree, Qt
// WebEngine's zygotes and renderers included (PSS, and the sum of RSS, which
// unlike PSS does not move when other programs on a shared machine map the
// same libraries). It prints the figures every few rounds and fails when
// the process's RSS after the last round exceeds that after the first by
// more than 10%.
// Usage: endurance_bench [ROUNDS [WINDOWS]]
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <vector>

#include "../support/HeadlessApp.h"
#include "../startup/ProcessTree.h"
#include "browser/Form1.h"
#include "program/Program.h"
#include "platform/qt/QtHost.h"
#include "settings/Record.h"
#include "support/PageServer.h"

namespace {

constexpr int kLoadTimeoutMs = 120000;
// After a round the renderers of closed pages exit, the program hands freed
// memory back after a quiet second, and the heap settles; every round gets
// the same wait before it is measured.
constexpr int kSettleMs = 2500;
constexpr double kAllowedGrowth = 0.10;

struct Memory {
    long rssKiB = 0;
    long pssKiB = 0;
    long heapKiB = 0;  // what glibc's malloc has handed out, all arenas
    long treePssKiB = 0;
    long treeRssKiB = 0;
    std::size_t processes = 0;
};

Memory measure() {
    const pid_t self = ::getpid();
    const auto heap = ::mallinfo2();
    return {obre::bench::rollupKiB(self, "Rss"),
            obre::bench::rollupKiB(self, "Pss"),
            static_cast<long>((heap.uordblks + heap.hblkhd) / 1024),
            obre::bench::treePssKiB(self),
            obre::bench::treeRollupKiB(self, "Rss"),
            obre::bench::processTree(self).size()};
}

// Runs the event loop until the condition holds or the time is up.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs) {
    // Wakes the waiting loop now and then to look again; between looks the
    // thread sleeps and leaves the processor to the engine.
    QTimer tick;
    tick.start(5);
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSettleMs) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

bool loaded(const obre::browser::Form1& window) {
    return window.web.ReadyState() == obre::platform::kReadyStateComplete && !window.web.Busy();
}

double mib(long kib) { return static_cast<double>(kib) / 1024; }

void printHeader() {
    std::printf("%-6s %5s  %12s  %12s  %12s  %12s  %13s  %9s\n", "", "round", "process RSS", "process PSS",
                "heap in use", "tree PSS", "tree RSS sum", "processes");
}

void print(const char* label, int round, const Memory& m) {
    std::printf("%-6s %5d  %8.1f MiB  %8.1f MiB  %8.1f MiB  %8.1f MiB  %9.1f MiB  %9zu\n", label, round,
                mib(m.rssKiB), mib(m.pssKiB), mib(m.heapKiB), mib(m.treePssKiB), mib(m.treeRssKiB),
                m.processes);
    std::fflush(stdout);
}

double growth(long first, long last) { return static_cast<double>(last - first) / static_cast<double>(first); }

void printGrowth(const char* what, long first, long last, int rounds) {
    std::printf("%-13s after round 1: %7.1f MiB, after round %d: %7.1f MiB (%+.1f%%)\n", what, mib(first), rounds,
                mib(last), 100 * growth(first, last));
}

}  // namespace

int main(int argc, char* argv[]) {
    obre::bench::HeadlessApp app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50;
    const int windows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 9;
    if (rounds < 1 || windows < 1) return 2;

    obre::guitest::PageServer server;
    if (!server.start()) return 1;
    server.setTitledPage(QStringLiteral("/home"), QStringLiteral("Home Page"));
    const QString address = server.address(QStringLiteral("/home"));

    QTemporaryDir appFolder, systemFolder;
    {
        std::ofstream data(appFolder.filePath(QStringLiteral("data.dat")).toStdString(), std::ios::binary);
        data << obre::settings::Field::text(address.toStdString()).encoded() << "\r\n";
    }
    obre::qt::QtHost host(obre::qt::QtHost::Options{app.path(QStringLiteral("web"))});
    obre::Program program(host, obre::Folders{obre::settings::Folder(appFolder.path().toStdString()),
                                              obre::settings::Folder(systemFolder.path().toStdString())});
    host.setProgram(&program);

    std::printf("Endurance, offscreen: %d rounds of %d windows opened, loaded and closed; page %s\n", rounds, windows,
                qPrintable(address));
    auto& keeper = program.openBrowserWindow();
    if (!waitFor([&] { return loaded(keeper); }, kLoadTimeoutMs)) {
        std::puts("the window kept open did not load");
        return 1;
    }
    settle();
    const Memory before = measure();
    printHeader();
    print("before", 0, before);

    Memory first, last;
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= rounds; ++round) {
        std::vector<obre::browser::Form1*> opened;
        for (int i = 0; i < windows; ++i) opened.push_back(&program.openBrowserWindow());
        const bool allLoaded = waitFor(
            [&] {
                for (const auto* w : opened) {
                    if (!loaded(*w)) return false;
                }
                return true;
            },
            kLoadTimeoutMs);
        if (!allLoaded) {
            std::printf("round %d: the windows did not finish loading\n", round);
            return 1;
        }
        for (auto* w : opened) program.closeRequested(*w);
        if (program.ended() || program.browserWindows().size() != 1) {
            std::printf("round %d: %zu windows left open, program ended: %d\n", round,
                        program.browserWindows().size(), program.ended());
            return 1;
        }
        settle();
        const Memory now = measure();
        if (round == 1) first = now;
        last = now;
        if (round == 1 || round % 5 == 0) print("after", round, now);
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;
    std::printf("\n%d rounds in %.0f s; page requests served: %d\n", rounds, seconds,
                server.requestCount(QStringLiteral("/home")));
    printGrowth("process RSS", first.rssKiB, last.rssKiB, rounds);
    printGrowth("process PSS", first.pssKiB, last.pssKiB, rounds);
    printGrowth("heap in use", first.heapKiB, last.heapKiB, rounds);
    printGrowth("tree PSS", first.treePssKiB, last.treePssKiB, rounds);
    printGrowth("tree RSS sum", first.treeRssKiB, last.treeRssKiB, rounds);
    const bool held = growth(first.rssKiB, last.rssKiB) <= kAllowedGrowth;
    std::printf("%s: the process's RSS after the last round is %s 10%% of that after the first\n",
                held ? "PASS" : "FAIL", held ? "within" : "more than");
    return held ? 0 : 1;
}
