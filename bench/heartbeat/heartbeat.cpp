// How the interface thread answers while a large page loads and stays shown,
// on the real platform, run headless (offscreen): a timer meant to beat every
// 5 ms runs on the interface thread while a browser window loads a page of
// MIB MiB from 127.0.0.1 and shows it for SECONDS seconds, with the automatic
// block on or off. Every gap between two beats is the time the thread was
// busy with something else: the engine's hand-overs, the window's handlers,
// the page check. Prints the median and worst gap while the page loads and
// while it is shown.
// Usage: heartbeat_bench on|off [MIB [SECONDS]]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "../support/HeadlessApp.h"
#include "../support/HtmlPage.h"
#include "../support/StartFiles.h"
#include "browser/Form1.h"
#include "platform/qt/QtHost.h"
#include "program/Program.h"
#include "support/PageServer.h"

namespace {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(const char* phase, const std::vector<double>& gaps) {
    const double worst = gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    const auto over = std::count_if(gaps.begin(), gaps.end(), [](double gap) { return gap > 20; });
    std::printf("  %-18s %6zu beats, gap median %5.1f ms, worst %6.1f ms, %ld gaps over 20 ms\n", phase, gaps.size(),
                median(gaps), worst, static_cast<long>(over));
}

}  // namespace

int main(int argc, char* argv[]) {
    obre::bench::HeadlessApp app(argc, argv);
    if (argc < 2 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
        std::puts("usage: heartbeat_bench on|off [MIB [SECONDS]]");
        return 2;
    }
    const bool guardOn = std::strcmp(argv[1], "on") == 0;
    const int mebibytes = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 10;
    const int seconds = argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : 10;

    obre::guitest::PageServer server;
    if (!server.start()) return 1;
    const std::string html = obre::bench::htmlPage(static_cast<std::size_t>(mebibytes) << 20);
    server.setPage(QStringLiteral("/big"), QByteArray::fromStdString(html));
    const QString address = server.address(QStringLiteral("/big"));

    QTemporaryDir appFolder, systemFolder;
    obre::bench::writeStartFiles(appFolder, systemFolder, address, guardOn);
    obre::qt::QtHost host(obre::qt::QtHost::Options{app.path(QStringLiteral("web"))});
    obre::Program program(host, obre::Folders{obre::settings::Folder(appFolder.path().toStdString()),
                                              obre::settings::Folder(systemFolder.path().toStdString())});
    host.setProgram(&program);

    std::vector<double> loading, shown;
    bool loaded = false;
    QElapsedTimer sinceBeat, sinceShown;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(5);
    auto& window = program.openBrowserWindow();
    if (window.guard().settings().autoBlock != guardOn) {
        std::puts("the automatic block is not as asked");
        return 1;
    }
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const double gap = static_cast<double>(sinceBeat.nsecsElapsed()) / 1e6;
        sinceBeat.start();
        if (!loaded && window.web.ReadyState() == obre::platform::kReadyStateComplete &&
            window.web.LocationURL() == address.toStdString()) {
            loaded = true;
            sinceShown.start();
        }
        (loaded ? shown : loading).push_back(gap);
        if (loaded && sinceShown.elapsed() >= seconds * 1000) QCoreApplication::exit(0);
    });
    sinceBeat.start();
    heartbeat.start();
    QTimer::singleShot(600000, [] { QCoreApplication::exit(1); });
    const int code = QCoreApplication::exec();
    if (code != 0 || program.ended()) {
        std::puts("the page did not load in time, or the guard blocked it");
        return 1;
    }
    std::printf("Interface thread heartbeat (5 ms), offscreen: a %d MiB page from %s, automatic block %s\n", mebibytes,
                qPrintable(address), guardOn ? "on" : "off");
    report("while loading", loading);
    report("shown", shown);
    return 0;
}
