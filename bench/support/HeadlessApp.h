#pragma once
// The application every GUI benchmark runs in: its settings, web profile and
// cache in a temporary folder, headless unless told otherwise (as the
// start-up benchmark runs), named as OBRE, ending only when it says so.
#include <QApplication>
#include <QTemporaryDir>

namespace obre::bench {

class HeadlessApp {
public:
    HeadlessApp(int& argc, char** argv) : prepared_(prepare(home_)), app_(argc, argv) {
        QCoreApplication::setOrganizationName(QStringLiteral("OBRE"));
        QCoreApplication::setApplicationName(QStringLiteral("OBRE"));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // A path inside the run's temporary folder.
    QString path(const QString& name) const { return home_.filePath(name); }

private:
    // Runs before the QApplication exists, as these settings must.
    static bool prepare(const QTemporaryDir& home) {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            qputenv(name, home.filePath(QString::fromLatin1(name)).toLocal8Bit());
        }
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) {
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        }
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return true;
    }

    QTemporaryDir home_;
    bool prepared_;
    QApplication app_;
};

}  // namespace obre::bench
