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
    // Under any user but root the check runs in this process as is; only root, whom folder
    // permissions never stop, needs the child process that drops to an ordinary user first.
    if (::geteuid() != 0) return check();
    const pid_t pid = ::fork();
    // When no child can be made, the check counts as failing.
    if (pid < 0) return false;
    // The child leaves with _exit, so it runs none of the exit handlers or static destructors it
    // shares with the parent's copied state.
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        // The groups and the group id are dropped while the process is still root, before setuid
        // gives up the right to change them. Exit code 3 marks a failed drop, 1 a failed check.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // Only a normal exit with status 0 counts as holding; exit codes 1 or 3, or an end by a
    // signal, all give false.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

class FoldersTest : public QObject {
    Q_OBJECT
public:
    // QTEST_GUILESS_MAIN calls this before it creates the application object.
    static void initMain() { obre::guitest::isolateUserFolders(); }

private slots:
    // A portable copy: the user's own folder, which the user may write.
    void aWritableExecutableFolderIsTheProgramFolder() {
        QVERIFY(holdsForOrdinaryUser([] {
            // The folder is made inside the check, so under root it belongs to the user nobody who
            // runs it, and is that user's own writable folder.
            QTemporaryDir portable;
            const auto folders = obre::qt::appFolders(portable.path());
            return QString::fromStdString(folders.app.path().string()) == portable.path() &&
                   QString::fromStdString(folders.system.path().string()) == QStringLiteral("/etc/obre");
        }));
    }

    void otherwiseThePerUserDataFolderIsCreatedAndUsed() {
        // With these names set, AppDataLocation gives the per-user folder that appFolders is
        // expected to pick.
        QCoreApplication::setOrganizationName(QStringLiteral("OBRE"));
        QCoreApplication::setApplicationName(QStringLiteral("OBRE"));
        const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The folder must not exist yet, so that the check below shows appFolders creates it.
        QVERIFY(!QFileInfo::exists(perUser));
        // A folder that does not exist cannot be written, so appFolders falls back to the per-user
        // data folder.
        const auto folders = obre::qt::appFolders(QStringLiteral("/nonexistent/obre/bin"));
        QCOMPARE(QString::fromStdString(folders.app.path().string()), perUser);
        QVERIFY(QFileInfo(perUser).isDir());
        // The textual form ends with a separator, while path() compared above does not.
        QVERIFY(QString::fromStdString(folders.app.text()).endsWith(QLatin1Char('/')));
    }

    // An installed copy: its executable lies in a folder such as /usr/bin.
    void aFolderTheUserMayNotWriteToIsNotTheProgramFolder() {
        QCoreApplication::setOrganizationName(QStringLiteral("OBRE"));
        QCoreApplication::setApplicationName(QStringLiteral("OBRE"));
        QTemporaryDir installed;
        // Every write bit is removed; under root the check runs as nobody, to whom this root-owned
        // folder is not writable anyway.
        QVERIFY(QFile::setPermissions(installed.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(holdsForOrdinaryUser([&] {
            return QString::fromStdString(obre::qt::appFolders(installed.path()).app.path().string()) == perUser;
        }));
        // Owner write is given back so that QTemporaryDir can delete the folder when it goes out
        // of scope.
        QVERIFY(QFile::setPermissions(installed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Who runs the copy and whose folder it lies in decide; the per-user data
    // folder follows XDG_DATA_HOME (else HOME), so tests and scripts can place it.
    void theExecutableFolderServesOnlyAPortableCopy_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("portable");
        QTest::newRow("the user's own folder") << QStringLiteral("own") << true;
        QTest::newRow("the user's own folder, read-only") << QStringLiteral("own read-only") << false;
        QTest::newRow("another user's folder that anyone may write") << QStringLiteral("another user's") << false;
        QTest::newRow("run as root from root's own folder") << QStringLiteral("root") << false;
        QTest::newRow("the user's own folder below /usr/local") << QStringLiteral("system") << false;
    }
    void theExecutableFolderServesOnlyAPortableCopy() {
        QFETCH(QString, kind);
        QFETCH(bool, portable);
        QCoreApplication::setOrganizationName(QStringLiteral("OBRE"));
        QCoreApplication::setApplicationName(QStringLiteral("OBRE"));
        const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The per-user folder must lie below XDG_DATA_HOME, so the test relies on that variable
        // being set.
        QVERIFY(perUser.startsWith(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QLatin1Char('/')));
        const auto programFolder = [](const QString& executableFolder) {
            return QString::fromStdString(obre::qt::appFolders(executableFolder).app.path().string());
        };
        const bool root = ::geteuid() == 0;
        constexpr uid_t kNobody = 65534;

        if (kind.startsWith(QLatin1String("own"))) {
            const bool readOnly = kind.endsWith(QLatin1String("read-only"));
            QVERIFY(holdsForOrdinaryUser([&] {
                QTemporaryDir folder;
                // The read-only row drops the owner's write bit, which turns a portable folder
                // into one that is not.
                if (readOnly) QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
                const bool ok = programFolder(folder.path()) == (portable ? folder.path() : perUser);
                // Write is restored before QTemporaryDir removes the folder at the end of the
                // check.
                QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                return ok;
            }));
            return;
        }
        // The rows below chown a folder, make it under /usr/local or run as root, so they need
        // root.
        if (!root) QSKIP("setting up another user's folder needs root");
        if (kind == QLatin1String("root")) {
            QTemporaryDir folder;
            // Root's own writable folder still does not make the copy portable; the per-user
            // folder is used and created instead.
            QCOMPARE(programFolder(folder.path()), perUser);
            QVERIFY(QFileInfo(perUser).isDir());
            return;
        }
        QTemporaryDir folder(kind == QLatin1String("system") ? QStringLiteral("/usr/local/obre-folders-XXXXXX")
                                                             : QDir::tempPath() + QStringLiteral("/obre-folders-XXXXXX"));
        // A /usr/local that root cannot write into ends the row as skipped rather than failed.
        if (!folder.isValid()) QSKIP("no folder could be made for this case");
        if (kind == QLatin1String("system")) {
            // Owned by the user who runs the copy, as a copy the user unpacked there.
            QCOMPARE(::chown(QFile::encodeName(folder.path()).constData(), kNobody, kNobody), 0);
        } else {
            QVERIFY(QFile::setPermissions(folder.path(), QFile::Permissions(0x7777)));
        }
        // The check runs as nobody, for whom each of these folders must give the per-user folder.
        QVERIFY(holdsForOrdinaryUser([&] { return programFolder(folder.path()) == perUser; }));
    }
};

QTEST_GUILESS_MAIN(FoldersTest)
#include "test_folders.moc"
