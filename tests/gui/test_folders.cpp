// Where OBRE keeps its files: the program folder beside a writable
// executable, else the per-user data folder; the machine-wide system folder.
#include <QStandardPaths>
#include <QtTest>

#include "platform/qt/AppFolders.h"
#include "support/GuiProgram.h"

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
};

QTEST_GUILESS_MAIN(FoldersTest)
#include "test_folders.moc"
