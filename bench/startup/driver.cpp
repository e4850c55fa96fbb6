// Start-up benchmark, run headless (offscreen platform). For N = 1 and 9
// windows it times, in the same run:
//   OBRE: splash key press to N browser windows finished loading a local page
//         (measured inside the program, after its web engine warmed up while
//         the splash waited);
//   bare: a bare QWebEngineView program's process start to N views finished
//         loading the same page (measured from here).
// and the memory (PSS of the whole process tree, Qt WebEngine's processes
// included) of both with N windows loaded. Prints medians and ratios, and how
// much of OBRE's time the splash took (its progress run and the opening
// of the windows, until the key's handler returns).
// Usage: startup_bench [RUNS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "ProcessTree.h"

namespace {

// Renderers settle for a moment after a load; both programs get the same wait.
constexpr int kSettleMs = 1000;
constexpr int kTimeoutMs = 120000;

struct Sample {
    double ms;
    long pssKiB;
    double openedMs = 0;  // OBRE: key press to the splash done, windows opened
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QByteArray pageHtml() {
    QByteArray html = "<!DOCTYPE html><html><head><title>Benchmark page</title></head><body><h1>Benchmark page</h1>";
    for (int i = 0; i < 50; ++i) {
        html += "<p>Paragraph " + QByteArray::number(i) +
                ": a page of plain text and a few <a href=\"#p\">links</a>, as a small home page has.</p>";
    }
    return html + "</body></html>";
}

bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// Runs a program until it prints its "loaded" line; `fromStart` times the
// process from its start, else the line carries the program's own time.
std::optional<Sample> runOnce(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment, bool fromStart) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(kTimeoutMs)) return std::nullopt;
    const pid_t pid = static_cast<pid_t>(process.processId());
    QByteArray output;
    while (!output.contains('\n')) {
        if (!process.waitForReadyRead(kTimeoutMs)) {
            obre::bench::killTree(pid);
            process.waitForFinished();
            return std::nullopt;
        }
        output += process.readAllStandardOutput();
    }
    const double sinceStart = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const QList<QByteArray> words = output.trimmed().split(' ');
    QThread::msleep(kSettleMs);
    const long pss = obre::bench::treePssKiB(pid);
    obre::bench::killTree(pid);
    process.waitForFinished();
    QThread::msleep(300);  // let the killed processes go before the next run
    if (words.value(0) != "loaded") return std::nullopt;
    return Sample{fromStart ? sinceStart : words.value(1).toDouble(), pss, words.value(2).toDouble()};
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const QString here = QCoreApplication::applicationDirPath();
    const QString bare = here + QStringLiteral("/startup_bare_view");
    const QString obre = here + QStringLiteral("/startup_obre");

    QTemporaryDir work;
    const QString page = work.filePath(QStringLiteral("page.html"));
    if (!work.isValid() || !writeFile(page, pageHtml())) return 1;
    const QString address = QUrl::fromLocalFile(page).toString();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!environment.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"))) {
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    }
    // Settings and web data of the runs stay in the temporary folder.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        environment.insert(QString::fromLatin1(name), work.filePath(QString::fromLatin1(name)));
    }

    std::printf("Start-up, offscreen, %d runs each, medians; page %s\n", runs, qPrintable(address));
    std::printf("%7s  %18s  %16s  %6s  %13s  %13s  %6s  %13s\n", "windows", "bare start->loaded", "OBRE key->loaded",
                "ratio", "bare PSS", "OBRE PSS", "ratio", "OBRE key->opened");
    int failures = 0;
    int runNumber = 0;
    for (int windows : {1, 9}) {
        std::vector<double> bareMs, obreMs, obreOpenedMs, barePss, obrePss;
        for (int run = 0; run < runs; ++run) {
            QTemporaryDir programFolder, systemFolder, webFolder;
            writeFile(programFolder.filePath(QStringLiteral("data.dat")), "\"" + address.toUtf8() + "\"\r\n");
            const QStringList obreArguments{programFolder.path(), systemFolder.path(), webFolder.path(),
                                            QString::number(windows)};
            const QStringList bareArguments{QString::number(windows), address};
            // Alternate the order so that neither program always runs on a
            // freshly quiet machine.
            std::optional<Sample> b, o;
            if (++runNumber % 2) {
                b = runOnce(bare, bareArguments, environment, true);
                o = runOnce(obre, obreArguments, environment, false);
            } else {
                o = runOnce(obre, obreArguments, environment, false);
                b = runOnce(bare, bareArguments, environment, true);
            }
            if (!b || !o) {
                ++failures;
                continue;
            }
            bareMs.push_back(b->ms);
            obreMs.push_back(o->ms);
            obreOpenedMs.push_back(o->openedMs);
            barePss.push_back(static_cast<double>(b->pssKiB));
            obrePss.push_back(static_cast<double>(o->pssKiB));
        }
        if (bareMs.empty()) continue;
        const double bm = median(bareMs), om = median(obreMs);
        const double bp = median(barePss) / 1024, op = median(obrePss) / 1024;
        std::printf("%7d  %15.0f ms  %13.0f ms  %6.2f  %10.1f MiB  %10.1f MiB  %6.2f  %10.0f ms\n", windows, bm, om,
                    om / bm, bp, op, op / bp, median(obreOpenedMs));
        std::fflush(stdout);
    }
    if (failures) std::printf("%d runs failed (a program did not report its windows loaded)\n", failures);
    return failures ? 1 : 0;
}
