// Browsing on the real platform: typed addresses and search words, the
// content guard, pop-ups, the toolbar and the status bar, against pages
// served on 127.0.0.1.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QWebEngineView>
#include <QtTest>

#include "platform/qt/ProgressBarWidget.h"
#include "platform/qt/QtWebBrowser.h"
#include "platform/qt/StatusBarWidget.h"
#include "platform/qt/ToolbarWidget.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"
#include "support/MessageBoxes.h"

using namespace obre;
using obre::browser::Form1;
using obre::guitest::GuiProgram;
using obre::guitest::kLoadTimeoutMs;

namespace {

constexpr QByteArrayView kSessionLine = "***New Session***\r\n";

QWebEnginePage* pageOf(Form1& w) { return static_cast<qt::QtWebBrowser&>(w.web).page(); }

QString title(GuiProgram& p, Form1& w) { return p.window(w)->windowTitle(); }

// The six blocked sites of psset2.dat with the manual block on.
QByteArray manualBlock(const QString& firstSite) {
    QByteArray file = "\"true\"\r\n\"" + firstSite.toUtf8() + "\"\r\n";
    for (int i = 2; i <= 6; ++i) file += "\"http://blocked" + QByteArray::number(i) + ".invalid/\"\r\n";
    return file;
}

}  // namespace

class BrowsingTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;
    QString home_;

    QString address(const QString& path) const { return server_.address(path); }

    static void clickToolbar(GuiProgram& p, Form1& w, const QString& key) {
        auto* toolbar = p.widget<qt::ToolbarWidget>(w, w.tbtoolbar);
        QTest::mouseClick(toolbar->bar()->widgetForAction(toolbar->action(key)), Qt::LeftButton);
    }

    static QString statusText(GuiProgram& p, Form1& w) {
        return p.widget<qt::StatusBarWidget>(w, w.StatusBar1)->panel(0)->text();
    }

private slots:
    void initTestCase() {
        QVERIFY(server_.startWithHomePage());
        server_.setTitledPage(QStringLiteral("/typed"), QStringLiteral("Typed Page"));
        server_.setTitledPage(QStringLiteral("/search"), QStringLiteral("Results"));
        server_.setTitledPage(QStringLiteral("/a"), QStringLiteral("Page A"));
        server_.setTitledPage(QStringLiteral("/b"), QStringLiteral("Page B"));
        server_.setTitledPage(QStringLiteral("/slow"), QStringLiteral("Slow Page"), 1500);
        // Answered long after any Stop.
        server_.setTitledPage(QStringLiteral("/stalled"), QStringLiteral("Stalled Page"), 30000);
        server_.setTitledPage(QStringLiteral("/essex"), QStringLiteral("County"));
        server_.setTitledPage(QStringLiteral("/blocked/page"), QStringLiteral("Blocked"));
        server_.setPage(QStringLiteral("/story"),
                        "<html><head><title>Story</title></head><body><p>The naked truth.</p></body></html>");
        server_.setPage(QStringLiteral("/opener"),
                        "<html><head><title>Opener</title></head><body style='margin:0'>"
                        "<a href='/b?from=popup' target='_blank' style='display:block;height:300px'>open</a>"
                        "</body></html>");
        // A script writes a word after the load: a keyword on one page, a
        // harmless word on the other. The script's own text holds neither.
        const auto lateWord = [](const char* first, const char* second) {
            return QByteArray("<html><head><title>Late</title></head><body><p>calm</p><script>"
                              "setTimeout(function () { var p = document.createElement('p'); p.textContent = '") +
                   first + "' + '" + second + "'; document.body.appendChild(p); }, 500);</script></body></html>";
        };
        server_.setPage(QStringLiteral("/late-keyword"), lateWord("na", "ked"));
        server_.setPage(QStringLiteral("/late-calm"), lateWord("qui", "et"));
        // A slow server: the keyword comes a second after the first part,
        // and the page ends long after that.
        server_.setPageInParts(QStringLiteral("/trickle"),
                               {{"<html><head><title>Trickle</title></head><body><p>first part</p>", 0},
                                {"<p>the naked truth</p>", 1000},
                                {"</body></html>", 30000}});
        home_ = address(QStringLiteral("/home"));
    }

    void aTypedAddressLoadsAndIsRecorded_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter in the address box") << true;
        QTest::newRow("the Go button") << false;
    }
    void aTypedAddressLoadsAndIsRecorded() {
        QFETCH(bool, byEnter);
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;
        // Without a scheme: the address goes to the browser control as typed.
        const QString typed = QStringLiteral("127.0.0.1:%1/typed?by=%2").arg(server_.serverPort()).arg(byEnter);
        p.typeAddress(w, typed);
        if (byEnter) {
            QTest::keyClick(p.addressBox(w)->lineEdit(), Qt::Key_Return);
        } else {
            QTest::mouseClick(p.widget<QPushButton>(w, w.go), Qt::LeftButton);
        }

        const QString loaded = address(QStringLiteral("/typed?by=%1").arg(byEnter));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, loaded), kLoadTimeoutMs);
        QTRY_COMPARE(title(p, w), QStringLiteral("Typed Page - OBRE"));
        QCOMPARE(p.addressBox(w)->currentText(), loaded);
        QCOMPARE(p.readApp(QStringLiteral("history.txt")), kSessionLine.toByteArray() + typed.toUtf8() + "\r\n");
        QComboBox* box = p.addressBox(w);
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), home_);
        QCOMPARE(box->itemText(1), typed);
    }

    void searchWordsReachTheServiceEncoded_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("query");
        QTest::newRow("plus, space, ampersand") << QStringLiteral("c++ R&D") << QStringLiteral("c%2B%2B+R%26D");
        QTest::newRow("hash") << QStringLiteral("a#b") << QStringLiteral("a%23b");
        QTest::newRow("a scheme the browser does not open")
            << QStringLiteral("ftp://intranet") << QStringLiteral("ftp%3A%2F%2Fintranet");
        QTest::newRow("www alone") << QStringLiteral("www") << QStringLiteral("www");
        QTest::newRow("beyond ASCII") << QStringLiteral("na\u00efve") << QStringLiteral("na%C3%AFve");
    }
    void searchWordsReachTheServiceEncoded() {
        QFETCH(QString, words);
        QFETCH(QString, query);
        GuiProgram p;
        p.writeApp(QStringLiteral("search.dat"), "1\r\n\"" + address(QStringLiteral("/search?q=")).toUtf8() +
                                                     "\"\r\n\"&btnG=Google+Search\"\r\n");
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;
        p.enterAddress(w, words);

        const QString target = QStringLiteral("/search?q=%1&btnG=Google+Search").arg(query);
        QTRY_VERIFY_WITH_TIMEOUT(server_.requests().contains(target), kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, address(target)), kLoadTimeoutMs);
        QTRY_COMPARE(title(p, w), QStringLiteral("Results - OBRE"));
        // Recorded as navigated, still encoded.
        const QString searched = QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(target);
        QVERIFY(p.readApp(QStringLiteral("history.txt")).endsWith("\r\n" + searched.toUtf8() + "\r\n"));
    }

    // Typed text that the engine cannot load: the window shows an error page
    // naming the text, and the progress bar goes as after any load.
    void anAddressTheEngineCannotTakeShowsAnErrorPage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("words with a space and a dot") << QStringLiteral("two words.com") << true;
        QTest::newRow("an empty label") << QStringLiteral("a..b") << false;
        QTest::newRow("a script address")
            << QStringLiteral("javascript:document.title='ran.by.script'") << true;
        QTest::newRow("markup") << QStringLiteral("<b>bold</b> <i>x</i>.com") << false;
    }
    void anAddressTheEngineCannotTakeShowsAnErrorPage() {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;
        p.typeAddress(w, typed);
        if (byEnter) {
            QTest::keyClick(p.addressBox(w)->lineEdit(), Qt::Key_Return);
        } else {
            QTest::mouseClick(p.widget<QPushButton>(w, w.go), Qt::LeftButton);
        }

        QTRY_COMPARE_WITH_TIMEOUT(title(p, w), QStringLiteral("Cannot open address - OBRE"), kLoadTimeoutMs);
        QTRY_VERIFY(GuiProgram::loaded(w));
        QTRY_VERIFY(!p.widget<qt::ProgressBarWidget>(w, w.probar)->isVisible());
        QCOMPARE(p.addressBox(w)->currentText(), typed);
        QCOMPARE(statusText(p, w), QStringLiteral("Cannot open ") + typed);
        // The page names the text as text: its markup is not the page's.
        QTRY_VERIFY(w.web.DocumentSource().has_value());
        const QString source = QString::fromStdString(*w.web.DocumentSource());
        QVERIFY2(source.contains(typed.toHtmlEscaped()), qPrintable(source));
        QVERIFY(!source.contains(QStringLiteral("<b>bold")));
        // Nothing was asked of the network, and the script did not run.
        QList<QUrl> pages = p.requestedPages();
        pages.removeIf([](const QUrl& url) { return url.scheme() == QLatin1String("data"); });
        QCOMPARE(pages, QList<QUrl>{QUrl(home_)});

        // The window browses on.
        p.enterAddress(w, address(QStringLiteral("/a?after=error")));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, address(QStringLiteral("/a?after=error"))), kLoadTimeoutMs);
        QTRY_COMPARE(title(p, w), QStringLiteral("Page A - OBRE"));
        QCOMPARE(p.addressBox(w)->currentText(), address(QStringLiteral("/a?after=error")));
        QVERIFY(!p.widget<qt::ProgressBarWidget>(w, w.probar)->isVisible());
    }

    // Real message boxes cannot be shown once a program of this test process
    // has ended, so the tests that end one come last.
    void aBlockedAddressShowsTheGuardAndGoesNowhere_data() {
        QTest::addColumn<QByteArray>("autoBlockFile");
        QTest::addColumn<QByteArray>("manualBlockFile");
        QTest::addColumn<QString>("path");
        QTest::newRow("a blocked site") << QByteArray("\"false\"\r\n")
                                        << manualBlock(address(QStringLiteral("/blocked")))
                                        << QStringLiteral("/blocked/page");
        QTest::newRow("a keyword inside a word") << QByteArray("\"true\"\r\n") << QByteArray("\"false\"\r\n")
                                                 << QStringLiteral("/essex");
    }
    void aBlockedAddressShowsTheGuardAndGoesNowhere() {
        QFETCH(QByteArray, autoBlockFile);
        QFETCH(QByteArray, manualBlockFile);
        QFETCH(QString, path);
        GuiProgram p;
        p.writeSystem(QStringLiteral("psset1.dat"), autoBlockFile);
        p.writeSystem(QStringLiteral("psset2.dat"), manualBlockFile);
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;

        p.typeAddress(w, address(path));
        const auto boxes = guitest::messageBoxesShownBy(
            [&] { QTest::keyClick(p.addressBox(w)->lineEdit(), Qt::Key_Return); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Site Not Allowed!"));
        QCOMPARE(boxes[0].title, QStringLiteral("Guardian"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        // The box keeps the text; nothing is recorded.
        QCOMPARE(p.addressBox(w)->currentText(), address(path));
        QCOMPARE(p.addressBox(w)->count(), 1);
        QCOMPARE(p.readApp(QStringLiteral("history.txt")), kSessionLine.toByteArray());
        // An allowed address goes through; the blocked one was never asked for.
        p.enterAddress(w, address(QStringLiteral("/a")));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, address(QStringLiteral("/a"))), kLoadTimeoutMs);
        QCOMPARE(p.requestedPages(), (QList<QUrl>{QUrl(home_), server_.url(QStringLiteral("/a"))}));
        QCOMPARE(server_.requestCount(path), 0);
    }

    void aPopUpOpensACompleteBrowserWindow() {
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& opener = *started;
        p.enterAddress(opener, address(QStringLiteral("/opener")));
        QTRY_COMPARE_WITH_TIMEOUT(title(p, opener), QStringLiteral("Opener - OBRE"), kLoadTimeoutMs);
        // The person clicks the link: the engine opens a window for that only.
        QWidget* page = p.widget<QWebEngineView>(opener, opener.web)->focusProxy();
        QVERIFY(page);
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(20, 20));

        QTRY_COMPARE_WITH_TIMEOUT(p.browserWindows().size(), std::size_t{2}, kLoadTimeoutMs);
        Form1& popup = *p.browserWindows().back();
        const QString popupAddress = address(QStringLiteral("/b?from=popup"));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(popup, popupAddress), kLoadTimeoutMs);
        QTRY_COMPARE(title(p, popup), QStringLiteral("Page B - OBRE"));
        // A window of its own with every control, showing the pop-up's page.
        QVERIFY(p.window(popup) != p.window(opener));
        QVERIFY(p.window(popup)->isVisible());
        QCOMPARE(p.addressBox(popup)->currentText(), popupAddress);
        QCOMPARE(statusText(p, popup), QStringLiteral("Done"));
        for (const char* key : {"Back", "Forward", "Stop", "Refresh"}) {
            QVERIFY(p.widget<qt::ToolbarWidget>(popup, popup.tbtoolbar)->action(QString::fromLatin1(key)));
        }
        for (platform::Button* button : {&popup.go, &popup.Command3, &popup.home, &popup.options, &popup.Command2}) {
            QVERIFY(p.widget<QPushButton>(popup, *button)->isVisible());
        }
        QCOMPARE(server_.requests().count(QStringLiteral("/b?from=popup")), 1);
        QCOMPARE(title(p, opener), QStringLiteral("Opener - OBRE"));

        // The pop-up's window browses on its own.
        p.enterAddress(popup, address(QStringLiteral("/a?in=popup")));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(popup, address(QStringLiteral("/a?in=popup"))), kLoadTimeoutMs);
        QVERIFY(GuiProgram::showing(opener, address(QStringLiteral("/opener"))));
    }

    void theToolbarActsOnThePage() {
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;
        const QString a = address(QStringLiteral("/a?toolbar"));
        const QString b = address(QStringLiteral("/b?toolbar"));
        p.enterAddress(w, a);
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, a), kLoadTimeoutMs);
        p.enterAddress(w, b);
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, b), kLoadTimeoutMs);

        clickToolbar(p, w, QStringLiteral("Back"));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, a), kLoadTimeoutMs);
        QTRY_COMPARE(title(p, w), QStringLiteral("Page A - OBRE"));
        QCOMPARE(p.addressBox(w)->currentText(), a);

        clickToolbar(p, w, QStringLiteral("Forward"));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, b), kLoadTimeoutMs);
        QTRY_COMPARE(title(p, w), QStringLiteral("Page B - OBRE"));

        const int fetched = server_.requests().count(QStringLiteral("/b?toolbar"));
        clickToolbar(p, w, QStringLiteral("Refresh"));
        QTRY_COMPARE_WITH_TIMEOUT(server_.requests().count(QStringLiteral("/b?toolbar")), fetched + 1, kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, b), kLoadTimeoutMs);

        // Stop while the server has not answered yet: the page stays.
        const QString stalled = address(QStringLiteral("/stalled"));
        p.enterAddress(w, stalled);
        QTRY_VERIFY_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/stalled")) == 1 && w.web.Busy(), kLoadTimeoutMs);
        clickToolbar(p, w, QStringLiteral("Stop"));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(w), 10000);
        QCOMPARE(title(p, w), QStringLiteral("Page B - OBRE"));
        QVERIFY(!p.widget<qt::ProgressBarWidget>(w, w.probar)->isVisible());

        // Each command records the address box's text as it was at the click.
        const QList<QByteArray> history = p.readApp(QStringLiteral("history.txt")).split('\n');
        const QList<QByteArray> expected{"***New Session***\r", a.toUtf8() + "\r", b.toUtf8() + "\r",
                                         b.toUtf8() + "\r", a.toUtf8() + "\r",  b.toUtf8() + "\r",
                                         stalled.toUtf8() + "\r", stalled.toUtf8() + "\r", ""};
        QCOMPARE(history, expected);
        QCOMPARE(p.addressBox(w)->count(), 8);
    }

    void theStatusBarFollowsASlowLoad() {
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;
        // What the window shows right after each event of the engine.
        QStringList seen;
        QList<bool> barShown;
        const auto look = [&] {
            if (seen.isEmpty() || seen.back() != statusText(p, w)) {
                seen << statusText(p, w);
                barShown << p.widget<qt::ProgressBarWidget>(w, w.probar)->isVisible();
            }
        };
        QObject watching;
        QWebEnginePage* page = pageOf(w);
        connect(page, &QWebEnginePage::loadStarted, &watching, look);
        connect(page, &QWebEnginePage::loadProgress, &watching, look);
        connect(page, &QWebEnginePage::loadFinished, &watching, look);
        connect(page, &QWebEnginePage::loadingChanged, &watching, look);

        p.enterAddress(w, address(QStringLiteral("/slow")));
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(w, address(QStringLiteral("/slow"))), kLoadTimeoutMs);
        QCOMPARE(seen, (QStringList{"Connecting", "Loading", "Done"}));
        QCOMPARE(barShown, (QList<bool>{true, true, false}));
        QTRY_COMPARE(title(p, w), QStringLiteral("Slow Page - OBRE"));
        QCOMPARE(statusText(p, w), QStringLiteral("Done"));
    }

    // Real message boxes: these run before any test that ends the program,
    // whose end stops every event loop a box could run later.
    // Search words without a chosen engine: a page load that finishes while
    // the failure message is open leaves the typed words in the address box,
    // and they are what goes on to the history.
    void searchWordsStayWhileTheSearchFailureIsOpen() {
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;
        QVERIFY(!p.appExists(QStringLiteral("search.dat")));

        p.enterAddress(w, address(QStringLiteral("/slow")));
        bool finishedDuringBox = false;
        const auto boxes = guitest::messageBoxesShownBy(
            [&] {
                p.enterAddress(w, QStringLiteral("two words"));
                finishedDuringBox = GuiProgram::showing(w, address(QStringLiteral("/slow")));
            },
            3000);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Please select a search engine."));
        QVERIFY(finishedDuringBox);
        QCOMPARE(p.addressBox(w)->currentText(), QStringLiteral("two words"));
        const QList<QByteArray> lines = p.readApp(QStringLiteral("history.txt")).split('\n');
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines[lines.size() - 2], QByteArray("two words\r"));
        QCOMPARE(p.addressBox(w)->itemText(p.addressBox(w)->count() - 1), QStringLiteral("two words"));
    }

    // The blocked message stays open a while: the timer and the page's
    // status changes meanwhile raise no second one, and answering it ends
    // the program.
    void oneBlockedMessageWhileItIsOpen() {
        GuiProgram p;
        p.writeSystem(QStringLiteral("psset1.dat"), "\"true\"\r\n");
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;

        const auto boxes = guitest::messageBoxesShownBy(
            [&] {
                p.enterAddress(w, address(QStringLiteral("/story")));
                QTRY_VERIFY_WITH_TIMEOUT(p.program().ended(), kLoadTimeoutMs);
            },
            3000);
        QVERIFY(p.program().ended());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Site Not Allowed!"));
        QCOMPARE(boxes[0].title, QStringLiteral("Guardian"));
    }

    // The guard sees the page as it is now: a word in the page, or one that
    // a script writes half a second after the load, ends the program at once
    // or at the next timer tick, without the window's shutdown steps; a
    // harmless word leaves it running.
    void aKeywordWrittenAfterTheLoadEndsTheProgram_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ends");
        QTest::newRow("keyword in the page") << QStringLiteral("/story") << true;
        QTest::newRow("keyword written later") << QStringLiteral("/late-keyword") << true;
        QTest::newRow("harmless word") << QStringLiteral("/late-calm") << false;
    }
    void aKeywordWrittenAfterTheLoadEndsTheProgram() {
        QFETCH(QString, path);
        QFETCH(bool, ends);
        GuiProgram p;
        p.writeSystem(QStringLiteral("psset1.dat"), "\"true\"\r\n");
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;
        QElapsedTimer sinceLoad;
        QObject watching;
        connect(pageOf(w), &QWebEnginePage::loadFinished, &watching, [&] {
            if (pageOf(w)->url().path() == path) sinceLoad.start();
        });

        p.enterAddress(w, address(path));
        QTRY_VERIFY_WITH_TIMEOUT(sinceLoad.isValid(), kLoadTimeoutMs);
        if (ends) {
            QTRY_VERIFY_WITH_TIMEOUT(p.program().ended(), 5000);
            // Half a second for the script, a tick of the timer, the answer.
            QVERIFY2(sinceLoad.elapsed() < 2500, qPrintable(QString::number(sinceLoad.elapsed())));
            QVERIFY(p.host().quitRequested());
            QCOMPARE(guitest::scriptedMessages(), QStringList{"Site Not Allowed! | 16 | Guardian"});
            QVERIFY(!p.window(w)->isVisible());
            QVERIFY(!p.appExists(QStringLiteral("end.dat")));
        } else {
            // The script has written its word and several ticks have passed.
            QTRY_VERIFY_WITH_TIMEOUT(w.web.DocumentSource() && w.web.DocumentSource()->find("quiet") != std::string::npos,
                                     5000);
            QTest::qWait(2000);
            QVERIFY(!p.program().ended());
            QVERIFY(guitest::scriptedMessages().isEmpty());
            QVERIFY(p.window(w)->isVisible());
        }
    }

    // Text that arrives while the page is still loading is checked as it
    // arrives, not only when the load ends.
    void aKeywordArrivingDuringASlowLoadEndsTheProgram() {
        GuiProgram p;
        p.writeSystem(QStringLiteral("psset1.dat"), "\"true\"\r\n");
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;
        bool finished = false;
        QObject watching;
        connect(pageOf(w), &QWebEnginePage::loadFinished, &watching, [&] {
            if (pageOf(w)->url().path() == QLatin1String("/trickle")) finished = true;
        });

        p.enterAddress(w, address(QStringLiteral("/trickle")));
        QTRY_VERIFY_WITH_TIMEOUT(p.program().ended(), 15000);
        QVERIFY(!finished);
        QCOMPARE(guitest::scriptedMessages(), QStringList{"Site Not Allowed! | 16 | Guardian"});
    }

};

QTEST_MAIN(BrowsingTest)
#include "test_browsing.moc"
