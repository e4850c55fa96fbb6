// OBRE: shows the splash, which opens the browser windows.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "program/Program.h"
#include "platform/qt/AppFolders.h"
#include "platform/qt/PlatformVersion.h"
#include "platform/qt/QtHost.h"

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("OBRE %s\n%s\n", obre::platform::kProgramVersion, qPrintable(obre::qt::platformVersionText()));
        return 0;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OBRE"));
    QCoreApplication::setApplicationName(QStringLiteral("OBRE"));
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("obre"));
    // The program ends when its last form goes, which the program decides.
    QApplication::setQuitOnLastWindowClosed(false);

    obre::qt::QtHost host;
    obre::Program program(host, obre::qt::appFolders(QCoreApplication::applicationDirPath()));
    host.setProgram(&program);
    program.start();
    // Once the splash is up, start the web engine while it waits for its key.
    QTimer::singleShot(0, &app, [&host] { host.warmUpWebEngine(); });
    if (host.quitRequested()) return 0;
    return QApplication::exec();
}
