// Start-up on the real platform: the splash opens browser windows that load
// the homepage; New, closing and resizing a window.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/qt/QtWebBrowser.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"

using namespace obre;
using obre::guitest::GuiProgram;

namespace {
constexpr int kLoadTimeoutMs = 60000;
}

class StartupTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;
    QString home_;

    // A program whose splash was answered with one key and whose windows
    // have finished loading the homepage.
    void startWith(GuiProgram& p, char key) {
        p.setHomepage(home_);
        auto& splash = p.program().start();
        QTest::keyClick(p.window(splash), key);
        QTRY_VERIFY_WITH_TIMEOUT(p.allLoaded(), kLoadTimeoutMs);
    }

private slots:
    void initTestCase() {
        QVERIFY(server_.startWithHomePage());
        server_.setTitledPage(QStringLiteral("/other"), QStringLiteral("Other Page"));
        home_ = server_.address(QStringLiteral("/home"));
    }

    void splashKeyThreeOpensThreeWindowsOnTheHomepage() {
        GuiProgram p;
        p.setHomepage(home_);
        auto& splash = p.program().start();
        QVERIFY(p.window(splash)->isVisible());

        // Keys other than 1 to 9 leave the splash waiting.
        QTest::keyClick(p.window(splash), '0');
        QTest::keyClick(p.window(splash), 'x');
        QVERIFY(p.browserWindows().empty());

        QTest::keyClick(p.window(splash), '3');
        QCOMPARE(p.browserWindows().size(), std::size_t{3});
        QCOMPARE(p.window(splash), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(p.allLoaded(), kLoadTimeoutMs);
        for (auto* w : p.browserWindows()) {
            QVERIFY(p.window(*w)->isVisible());
            QTRY_COMPARE(p.window(*w)->windowTitle(), QStringLiteral("Home Page - OBRE"));
            QCOMPARE(QString::fromStdString(w->Text1.text()), home_);
            QCOMPARE(p.widget<QComboBox>(*w, w->Text1)->currentText(), home_);
            QCOMPARE(QString::fromStdString(w->StatusBar1.panel(1)), QStringLiteral("Done"));
        }
        QCOMPARE(server_.requestCount(QStringLiteral("/home")), 3);

        QVERIFY(p.readApp(QStringLiteral("history.txt")).endsWith("***New Session***\r\n"));
        // Each start-up seeds the start page mode and the homepage once more.
        QCOMPARE(p.readApp(QStringLiteral("rm.dat")), QByteArray("\"1\"\r\n\"1\"\r\n\"1\"\r\n"));
        const QList<QByteArray> homepages = p.readApp(QStringLiteral("data.dat")).split('\n');
        QCOMPARE(homepages.size(), 5);  // the homepage, three seeds, and the end of the last line
        QCOMPARE(homepages[0], "\"" + home_.toUtf8() + "\"\r");
        QVERIFY(!p.appExists(QStringLiteral("url.dat")));
        QVERIFY(!p.appExists(QStringLiteral("load.dat")));
    }

    void newOpensASecondWindowOnTheAddressBoxText() {
        GuiProgram p;
        startWith(p, '1');
        auto* first = p.browserWindows().front();

        // An address typed but never navigated to.
        QLineEdit* address = p.widget<QComboBox>(*first, first->Text1)->lineEdit();
        address->selectAll();
        QTest::keyClicks(address, server_.address(QStringLiteral("/other?typed=1")));
        QTest::mouseClick(p.widget<QPushButton>(*first, first->Command3), Qt::LeftButton);

        QCOMPARE(p.browserWindows().size(), std::size_t{2});
        QVERIFY(!p.appExists(QStringLiteral("url.dat")));
        auto* second = p.browserWindows().back();
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(*second), kLoadTimeoutMs);
        QTRY_COMPARE(p.window(*second)->windowTitle(), QStringLiteral("Other Page - OBRE"));
        QCOMPARE(QString::fromStdString(second->Text1.text()), server_.address(QStringLiteral("/other?typed=1")));
        QVERIFY(server_.requests().contains(QStringLiteral("/other?typed=1")));
        // The first window stays as it was.
        QCOMPARE(p.window(*first)->windowTitle(), QStringLiteral("Home Page - OBRE"));
    }

    void closingAWindowRecordsItsAddress() {
        GuiProgram p;
        startWith(p, '2');
        auto* first = p.browserWindows().front();
        QPointer<QWidget> window = p.window(*first);

        window->close();
        QCOMPARE(p.browserWindows().size(), std::size_t{1});
        QCOMPARE(p.readApp(QStringLiteral("end.dat")), home_.toUtf8() + "\r\n");
        QTRY_VERIFY(window.isNull());
        QVERIFY(!p.host().quitRequested());

        // The last window closed ends the program.
        p.window(*p.browserWindows().front())->close();
        QVERIFY(p.browserWindows().empty());
        QVERIFY(p.host().quitRequested());
    }

    void closingTheSplashWithoutAKeyEndsTheProgram() {
        GuiProgram p;
        auto& splash = p.program().start();
        p.window(splash)->close();
        QVERIFY(p.host().quitRequested());
        QVERIFY(p.browserWindows().empty());
        QVERIFY(!p.appExists(QStringLiteral("history.txt")));
    }

    void resizeWritesThePlacementAndRefitsThePage() {
        GuiProgram p;
        startWith(p, '1');
        auto* w = p.browserWindows().front();
        QWidget* window = p.window(*w);
        // The design height, and wide enough for the first row of buttons (12015 twips).
        QCOMPARE(window->size(), QSize(801, 439));

        window->resize(700, 500);
        const QRect frame = window->frameGeometry();
        QTRY_COMPARE(guitest::storedSetting(QStringLiteral("MainWidth")), QString::number(frame.width() * 15));
        QCOMPARE(guitest::storedSetting(QStringLiteral("MainHeight")), QString::number(frame.height() * 15));
        QCOMPARE(guitest::storedSetting(QStringLiteral("MainLeft")), QString::number(frame.x() * 15));
        QCOMPARE(guitest::storedSetting(QStringLiteral("MainTop")), QString::number(frame.y() * 15));

        // The page fills the width less 100 twips, and the height down to the
        // status bar at the bottom edge.
        auto* view = static_cast<qt::QtWebBrowser&>(w->web).view();
        QCOMPARE(view->geometry(), QRect(0, 40, (700 * 15 - 100 + 7) / 15, 500 - 40 - 17));
        QCOMPARE(p.window(*w)->widgetOf(w->StatusBar1)->geometry(), QRect(0, 500 - 17, 700, 17));
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
