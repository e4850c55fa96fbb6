// Where OBRE keeps its files: the program folder beside a writable
// executable, else the per-user data folder; the machine-wide system folder.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QtTest>
#include <functional>

#include "platform/qt/AppFolders.h"
#include "support/GuiProgram.h"

namespace {

// Whether a check holds for an ordinary user: under root, whom no folder
// permission stops, it runs in a child process as the user nobody.
bool holdsForOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

class FoldersTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { obre::guitest::isolateUserFolders(); }

private slots:
    void aWritableExecutableFolderIsTheProgramFolder() {
        QTemporaryDir portable;
        const auto folders = obre::qt::appFolders(portable.path());
        QCOMPARE(QString::fromStdString(folders.app.path().string()), portable.path());
        QCOMPARE(QString::fromStdString(folders.system.path().string()), QStringLiteral("/etc/obre"));
    }

    void otherwiseThePerUserDataFolderIsCreatedAndUsed() {
        QCoreApplication::setOrganizationName(QStringLiteral("OBRE"));
        QCoreApplication::setApplicationName(QStringLiteral("OBRE"));
        const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(!QFileInfo::exists(perUser));
        const auto folders = obre::qt::appFolders(QStringLiteral("/nonexistent/obre/bin"));
        QCOMPARE(QString::fromStdString(folders.app.path().string()), perUser);
        QVERIFY(QFileInfo(perUser).isDir());
        QVERIFY(QString::fromStdString(folders.app.text()).endsWith(QLatin1Char('/')));
    }

    // An installed copy: its executable lies in a folder such as /usr/bin.
    void aFolderTheUserMayNotWriteToIsNotTheProgramFolder() {
        QCoreApplication::setOrganizationName(QStringLiteral("OBRE"));
        QCoreApplication::setApplicationName(QStringLiteral("OBRE"));
        QTemporaryDir installed;
        QVERIFY(QFile::setPermissions(installed.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(holdsForOrdinaryUser([&] {
            return QString::fromStdString(obre::qt::appFolders(installed.path()).app.path().string()) == perUser;
        }));
        QVERIFY(QFile::setPermissions(installed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
};

QTEST_GUILESS_MAIN(FoldersTest)
#include "test_folders.moc"
