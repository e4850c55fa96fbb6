// Windows opened and closed again and again in one process on the real
// platform: every round's windows go completely, with their widgets and the
// renderer processes of their pages, while the window kept open stays.
// (The memory figure of fifty such rounds is endurance_bench's.)
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "support/GuiProgram.h"
#include "support/PageServer.h"

using namespace obre;
using obre::guitest::GuiProgram;

namespace {

constexpr int kLoadTimeoutMs = 60000;
constexpr int kRounds = 3;
constexpr int kWindows = 9;

// The parent of a running process, or 0 for a process that is gone or a
// zombie.
pid_t parentOf(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command name (in parentheses) are the state, then
    // the parent.
    const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (rest.size() < 2 || rest[0] == "Z") return 0;
    return static_cast<pid_t>(rest[1].toInt());
}

// Qt WebEngine's renderer processes of this process: the engine starts its
// zygotes, and every renderer is forked from one of them.
int rendererCount() {
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QSet<pid_t> zygotes;
    for (const QString& pid : pids) {
        if (parentOf(pid) == ::getpid()) zygotes.insert(static_cast<pid_t>(pid.toInt()));
    }
    int count = 0;
    for (const QString& pid : pids) {
        if (zygotes.contains(parentOf(pid))) ++count;
    }
    return count;
}

}  // namespace

class EnduranceTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;
    QString home_;

private slots:
    void initTestCase() {
        QVERIFY(server_.startWithHomePage());
        home_ = server_.address(QStringLiteral("/home"));
    }

    void roundsOfNineWindowsLeaveNothingBehind() {
        GuiProgram p;
        p.setHomepage(home_);
        // The program ends with its last window: this one stays open.
        auto& kept = p.program().openBrowserWindow();
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(kept), kLoadTimeoutMs);
        QTest::qWait(200);
        const qsizetype widgets = QApplication::allWidgets().size();
        const int renderers = rendererCount();
        QVERIFY(renderers >= 1);

        for (int round = 1; round <= kRounds; ++round) {
            std::vector<browser::Form1*> opened;
            for (int i = 0; i < kWindows; ++i) opened.push_back(&p.program().openBrowserWindow());
            QCOMPARE(p.browserWindows().size(), std::size_t{kWindows + 1});
            QTRY_VERIFY_WITH_TIMEOUT(p.allLoaded(), kLoadTimeoutMs);
            QVERIFY(QApplication::allWidgets().size() > widgets);
            QVERIFY(rendererCount() > renderers);

            for (auto* w : opened) {
                QVERIFY(p.window(*w)->isVisible());
                p.window(*w)->close();
                QCOMPARE(p.window(*w), nullptr);
            }
            QCOMPARE(p.browserWindows(), std::vector<browser::Form1*>{&kept});
            QVERIFY(!p.program().ended());
            QVERIFY(!p.host().quitRequested());
            // Deferred deletions run while the test waits.
            QTRY_COMPARE(QApplication::allWidgets().size(), widgets);
            QTRY_COMPARE_WITH_TIMEOUT(rendererCount(), renderers, 20000);
        }
        QCOMPARE(server_.requestCount(QStringLiteral("/home")), 1 + kRounds * kWindows);
        QVERIFY(p.window(kept)->isVisible());
        QCOMPARE(p.window(kept)->windowTitle(), QStringLiteral("Home Page - OBRE"));
        QCOMPARE(QString::fromStdString(kept.StatusBar1.panel(1)), QStringLiteral("Done"));
    }
};

QTEST_MAIN(EnduranceTest)
#include "test_endurance.moc"
