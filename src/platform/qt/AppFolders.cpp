/*
 * Works out where the program keeps its files: executableFolderFacts asks the system about the
 * executable's folder for the effective user, and appFolders passes those facts to
 * settings::isPortableCopy to choose that folder or the per-user data folder.
 */
#include "platform/qt/AppFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "settings/ProgramFolder.h"

namespace obre::qt {

settings::ExecutableFolder executableFolderFacts(const QString& executableFolder) {
    settings::ExecutableFolder facts;
    facts.userIsRoot = ::geteuid() == 0;
    // An empty or unresolvable folder returns with only userIsRoot filled in.
    if (executableFolder.isEmpty()) return facts;
    const QString canonical = QFileInfo(executableFolder).canonicalFilePath();
    if (canonical.isEmpty()) return facts;
    const QByteArray path = QFile::encodeName(canonical);
    facts.canonicalPath = path.toStdString();
    struct stat info {};
    // Owned only when stat succeeds, the path is a directory and its owner is the effective user.
    facts.ownedByUser = ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    // AT_EACCESS tests write access for the effective user, not the real one.
    facts.writableByUser = ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
    return facts;
}

Folders appFolders(const QString& executableFolder) {
    QString app = executableFolder;
    if (!settings::isPortableCopy(executableFolderFacts(executableFolder))) {
        // Under XDG_DATA_HOME, else HOME's .local/share.
        app = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(app);
    }
    return {settings::Folder(QFile::encodeName(app).toStdString()), settings::Folder(kSystemFolder)};
}

}  // namespace obre::qt
