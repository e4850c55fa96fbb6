#include "platform/qt/AppFolders.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace obre::qt {

Folders appFolders(const QString& executableFolder) {
    QString app = executableFolder;
    if (app.isEmpty() || ::access(QFile::encodeName(app).constData(), W_OK) != 0) {
        app = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(app);
    }
    return {settings::Folder(QFile::encodeName(app).toStdString()), settings::Folder(kSystemFolder)};
}

}  // namespace obre::qt
