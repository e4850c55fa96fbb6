// OBRE as it starts (see src/app/main.cpp), with the splash key pressed by
// the program itself once the web engine has warmed up and a person would
// have read the splash. Prints "loaded MS OPENED": milliseconds from the key
// press to N browser windows finished loading their homepage, and to the
// splash having run its progress bar and opened the windows.
// Usage: startup_obre PROGRAM_FOLDER SYSTEM_FOLDER WEB_FOLDER N
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "browser/Form1.h"
#include "program/Program.h"
#include "browser/frmSplash.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtHost.h"

namespace {
// The time a person takes at least to read the splash and press a key.
constexpr int kReadingMs = 1000;
}

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OBRE"));
    QCoreApplication::setApplicationName(QStringLiteral("OBRE"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 5) return 2;
    const int count = QString::fromLocal8Bit(argv[4]).toInt();
    if (count < 1 || count > 9) return 2;

    obre::qt::QtHost host(obre::qt::QtHost::Options{QString::fromLocal8Bit(argv[3])});
    obre::Program program(host, obre::Folders{obre::settings::Folder(argv[1]), obre::settings::Folder(argv[2])});
    host.setProgram(&program);
    auto& splash = program.start();
    QTimer::singleShot(0, &app, [&host] { host.warmUpWebEngine(); });

    using Clock = std::chrono::steady_clock;
    Clock::time_point pressed;
    double openedMs = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto windows = program.browserWindows();
        if (static_cast<int>(windows.size()) != count) return;
        for (const auto* w : windows) {
            if (w->web.ReadyState() != obre::platform::kReadyStateComplete || w->web.Busy()) return;
        }
        watch.stop();
        const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        std::printf("loaded %.1f %.1f\n", ms, openedMs);
        std::fflush(stdout);
    });
    QObject::connect(&host.webEngine(), &obre::qt::WebEngine::warmedUp, &app, [&] {
        QTimer::singleShot(kReadingMs, &app, [&] {
            QWidget* window = host.windowOf(splash);
            const QString digit = QString::number(count);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + count, Qt::NoModifier, digit);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + count, Qt::NoModifier, digit);
            pressed = Clock::now();
            QApplication::sendEvent(window, &press);
            QApplication::sendEvent(window, &release);
            openedMs = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
            watch.start(1);
        });
    }, Qt::SingleShotConnection);
    return QApplication::exec();
}
