// The bookmark windows on the real platform: a category created from a
// browser window, searched and launched into a new browser window; one
// launcher for every browser window; its counter.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "bookmarks/adder.h"
#include "bookmarks/create.h"
#include "bookmarks/main.h"
#include "bookmarks/searcher.h"
#include "platform/qt/DialogScript.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"
#include "support/UserActions.h"

using namespace obre;
using guitest::click;
using guitest::GuiProgram;
using guitest::retype;
using qt::DialogScript;

namespace {
// The longest any page load in these tests is waited for, in milliseconds.
constexpr int kLoadTimeoutMs = 60000;
}

class BookmarksTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before the application object is built, so the user folders are
    // isolated before any test creates a program.
    static void initMain() { guitest::isolateUserFolders(); }

private:
    // One server for every test function, started in initTestCase; each test adds nothing to it.
    guitest::PageServer server_;

    // A browser window on the homepage, loading it.
    browser::Form1& openWindow(GuiProgram& p) {
        // The homepage is set before the window opens, so the new window starts loading /home.
        p.setHomepage(server_.address(QStringLiteral("/home")));
        return p.program().openBrowserWindow();
    }
    // "Access Ombrel's Bookmark" on a browser window.
    static bool openLauncher(GuiProgram& p, browser::Form1& w) {
        // click fails with a warning when the button is missing, hidden or disabled, so QVERIFY on
        // this shows why the launcher could not be opened.
        return click(p.widget<QPushButton>(w, w.Command1));
    }

    template <typename F>
    static F* loaded(GuiProgram& p) { return p.program().loaded<F>(); }
    // The window of the single instance of a form, when it is on screen.
    template <typename F>
    static QWidget* shown(GuiProgram& p) {
        // Null when the form is not loaded, has no window, or its window is hidden; tests use it
        // both to find a window and to show that one has gone.
        auto* form = loaded<F>(p);
        auto* window = form ? p.window(*form) : nullptr;
        return window && window->isVisible() ? window : nullptr;
    }
    template <typename F, typename W = QLineEdit>
    static W* widget(GuiProgram& p, const platform::Control& control) {
        // Dereferences the loaded instance, so the form F must already be loaded.
        return p.widget<W>(*loaded<F>(p), control);
    }
    static QString counter(GuiProgram& p) {
        // Reads Label4 of the loaded launcher, so a launcher must be loaded first.
        return widget<bookmarks::main, QLabel>(p, loaded<bookmarks::main>(p)->Label4)->text();
    }
    static int visibleLaunchers() {
        int count = 0;
        // Counts every visible top-level window titled "Launcher", so a second launcher window
        // would be seen even if it came from another form instance.
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Launcher")) ++count;
        }
        return count;
    }

private slots:
    void initTestCase() {
        QVERIFY(server_.startWithHomePage());
        server_.setTitledPage(QStringLiteral("/sport"), QStringLiteral("Sport Site"));
        server_.setTitledPage(QStringLiteral("/news"), QStringLiteral("News Site"));
    }

    void aCategoryIsCreatedSearchedAndItsSiteLaunched() {
        GuiProgram p;
        auto& first = openWindow(p);
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(first), kLoadTimeoutMs);

        // The launcher: category name and password.
        QVERIFY(openLauncher(p, first));
        QWidget* launcher = shown<bookmarks::main>(p);
        QVERIFY(launcher);
        QCOMPARE(launcher->windowTitle(), QStringLiteral("Launcher"));
        const auto& m = *loaded<bookmarks::main>(p);
        QLineEdit* category = widget<bookmarks::main>(p, m.Text1);
        QLineEdit* password = widget<bookmarks::main>(p, m.Text2);
        // A freshly loaded launcher shows the category "default".
        QCOMPARE(category->text(), QStringLiteral("default"));
        retype(category, QStringLiteral("news"));
        retype(password, QStringLiteral("Secret pass"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // The echo mode hides the password, so none of the typed word appears on screen.
        QVERIFY(!password->displayText().contains(QStringLiteral("Secret")));

        // "Edit/ create new catergory", then two sites.
        QVERIFY(click(widget<bookmarks::main, QPushButton>(p, m.Command2)));
        QVERIFY(!launcher->isVisible());
        QVERIFY(shown<bookmarks::create>(p));
        const auto& c = *loaded<bookmarks::create>(p);
        // "2" sites, matching the two rounds of the loop below and the count 2 at the start of the
        // file's first line.
        retype(widget<bookmarks::create>(p, c.no), QStringLiteral("2"));
        QVERIFY(click(widget<bookmarks::create, QPushButton>(p, c.Command1)));
        QVERIFY(!shown<bookmarks::create>(p));
        QWidget* entry = shown<bookmarks::adder>(p);
        QVERIFY(entry);
        QCOMPARE(entry->windowTitle(), QStringLiteral("Adding Sites"));

        auto& a = *loaded<bookmarks::adder>(p);
        QLineEdit* label = widget<bookmarks::adder>(p, a.us);
        QLineEdit* url = widget<bookmarks::adder>(p, a.res);
        QLineEdit* count = widget<bookmarks::adder>(p, a.qn);
        QPushButton* next = widget<bookmarks::adder, QPushButton>(p, a.Command1);
        QCOMPARE(count->text(), QStringLiteral("0"));
        // The counter box shows the count, whatever is typed into it.
        retype(count, QStringLiteral("7"));
        // The count box ignores what is typed: after "7" it still reads "0".
        QCOMPARE(count->text(), QStringLiteral("0"));
        const QString sport = server_.address(QStringLiteral("/sport"));
        const QString news = server_.address(QStringLiteral("/news"));
        const std::pair<QString, QString> sites[] = {{QStringLiteral("sport"), sport}, {QStringLiteral("news"), news}};
        for (const auto& [site, address] : sites) {
            QCOMPARE(url->text(), QStringLiteral("http://"));
            QCOMPARE(next->text(), QStringLiteral("Next"));
            retype(label, site);
            retype(url, address);
            QVERIFY(click(next));
        }
        // After the second site the count is 2, the label box is emptied and the button has become
        // "Exit".
        QCOMPARE(count->text(), QStringLiteral("2"));
        QCOMPARE(label->text(), QString());
        QCOMPARE(next->text(), QStringLiteral("Exit"));
        // No message is raised while sites are entered; the single "Done!" comes only from the
        // Exit click.
        QVERIFY(DialogScript::messages.empty());
        QVERIFY(click(next));
        QCOMPARE(DialogScript::messages, (std::vector<DialogScript::Message>{{"Done!", 0, "OBRE"}}));
        QVERIFY(!shown<bookmarks::adder>(p));

        // Three CRLF lines split on '\n' give four pieces, each keeping its '\r':
        // "h\r\na\r\nb\r\n" becomes "h\r", "a\r", "b\r" and an empty last piece.
        const QList<QByteArray> lines = p.readApp(QStringLiteral("news.dat")).split('\n');
        QCOMPARE(lines.size(), 4);  // a header, two sites, and the end of the last line
        QVERIFY2(lines[0].startsWith("2,\"") && !lines[0].contains("Secret"), lines[0]);
        QCOMPARE(lines[1], "\"sport\",\"" + sport.toUtf8() + "\"\r");
        QCOMPARE(lines[2], "\"news\",\"" + news.toUtf8() + "\"\r");

        // Back to the launcher, as it was left, and on to the search window.
        QVERIFY(openLauncher(p, first));
        // The same launcher window comes back, and the category typed earlier is still in its box.
        QVERIFY(launcher->isVisible());
        QCOMPARE(category->text(), QStringLiteral("news"));
        QVERIFY(click(widget<bookmarks::main, QPushButton>(p, m.Command1)));
        QVERIFY(!launcher->isVisible());
        QWidget* search = shown<bookmarks::searcher>(p);
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QStringLiteral("Searcher"));

        const auto& s = *loaded<bookmarks::searcher>(p);
        QLineEdit* searchText = widget<bookmarks::searcher>(p, s.lbls);
        QPushButton* launch = widget<bookmarks::searcher, QPushButton>(p, s.l);
        // Launch stays disabled until a search has found a site.
        QVERIFY(!launch->isEnabled());
        retype(searchText, QStringLiteral("weather"));
        QTest::keyClick(searchText, Qt::Key_Return);
        // Enter in the search box searches too: an unknown word raises "Website Not Found" and
        // Launch stays disabled.
        QCOMPARE(DialogScript::messages.back(), (DialogScript::Message{"Website Not Found", 0, "OBRE"}));
        QVERIFY(!launch->isEnabled());
        retype(searchText, QStringLiteral("Latest NEWS"));
        QVERIFY(click(widget<bookmarks::searcher, QPushButton>(p, s.ss)));
        // The search rewrites the box in lower case, and finding a site enables Launch.
        QCOMPARE(searchText->text(), QStringLiteral("latest news"));
        QVERIFY(launch->isEnabled());

        // Launch: the search window goes, and just over 3 seconds later a new
        // browser window opens on the site. Meanwhile the first window goes
        // on taking what is typed into it.
        QElapsedTimer waited;
        // Started before the click, so the elapsed time covers the whole pause before the new
        // window.
        waited.start();
        QVERIFY(click(launch));
        QVERIFY(!search->isVisible());
        // Right after the click there is still one browser window; the typing below reaching the
        // first window's Text1 shows events are handled during the pause.
        QCOMPARE(p.browserWindows().size(), std::size_t{1});
        QLineEdit* firstAddress = p.widget<QComboBox>(first, first.Text1)->lineEdit();
        retype(firstAddress, QStringLiteral("typed during the pause"));
        QCOMPARE(QString::fromStdString(first.Text1.text()), QStringLiteral("typed during the pause"));
        QCOMPARE(p.browserWindows().size(), std::size_t{1});
        // Waits up to 10 seconds for the second window, which must not have come before 3 seconds
        // passed.
        QTRY_COMPARE_WITH_TIMEOUT(p.browserWindows().size(), std::size_t{2}, 10000);
        QVERIFY(waited.elapsed() > 3000);
        auto* second = p.browserWindows().back();
        // The new window's title follows the loaded news page, and its address box holds the news
        // site's address, not the sport one.
        QTRY_COMPARE_WITH_TIMEOUT(p.window(*second)->windowTitle(), QStringLiteral("News Site - OBRE"), kLoadTimeoutMs);
        QCOMPARE(QString::fromStdString(second->Text1.text()), news);
        QVERIFY(!p.appExists(QStringLiteral("url.dat")));
        // The other site in the category was never requested.
        QCOMPARE(server_.requestCount(QStringLiteral("/sport")), 0);
        // The search window, shown again, starts empty with "Launch" disabled.
        QCOMPARE(searchText->text(), QString());
        QVERIFY(!launch->isEnabled());
        // Exactly two messages in the whole test: "Done!" and "Website Not Found".
        QCOMPARE(DialogScript::messages.size(), std::size_t{2});
    }

    void twoBrowserWindowsShowOneLauncher() {
        GuiProgram p;
        auto& first = openWindow(p);
        auto& second = openWindow(p);
        QTRY_VERIFY_WITH_TIMEOUT(p.allLoaded(), kLoadTimeoutMs);

        QVERIFY(openLauncher(p, first));
        QWidget* launcher = shown<bookmarks::main>(p);
        QVERIFY(launcher);
        retype(widget<bookmarks::main>(p, loaded<bookmarks::main>(p)->Text1), QStringLiteral("typed"));

        QVERIFY(openLauncher(p, second));
        // The second browser window shows the very same launcher widget, with the text typed
        // through the first still in it.
        QCOMPARE(shown<bookmarks::main>(p), launcher);
        QCOMPARE(visibleLaunchers(), 1);
        QCOMPARE(widget<bookmarks::main>(p, loaded<bookmarks::main>(p)->Text1)->text(), QStringLiteral("typed"));
        // Showing the existing launcher again does not count, so the counter is still 1.
        QCOMPARE(counter(p), QStringLiteral("Counter: 1"));
    }

    void theCounterGrowsOnlyWhenTheLauncherLoadsAfresh() {
        GuiProgram p;
        auto& w = openWindow(p);
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(w), kLoadTimeoutMs);

        QVERIFY(openLauncher(p, w));
        QCOMPARE(counter(p), QStringLiteral("Counter: 1"));
        QCOMPARE((widget<bookmarks::main, QLabel>(p, loaded<bookmarks::main>(p)->Label3)->text()),
                 QStringLiteral("Version 3.0"));

        // Hidden and shown again: the same launcher, no new count.
        QVERIFY(click(widget<bookmarks::main, QPushButton>(p, loaded<bookmarks::main>(p)->Command2)));
        // Command2 hides the launcher without unloading it.
        QVERIFY(!shown<bookmarks::main>(p));
        QVERIFY(openLauncher(p, w));
        QVERIFY(shown<bookmarks::main>(p));
        QCOMPARE(counter(p), QStringLiteral("Counter: 1"));

        // Closed with its close box, then opened: loaded afresh.
        shown<bookmarks::main>(p)->close();
        QVERIFY(!loaded<bookmarks::main>(p));
        QCOMPARE(visibleLaunchers(), 0);
        QVERIFY(openLauncher(p, w));
        // Loaded afresh, the launcher counts 2 and its category box is back to "default".
        QCOMPARE(counter(p), QStringLiteral("Counter: 2"));
        QCOMPARE(widget<bookmarks::main>(p, loaded<bookmarks::main>(p)->Text1)->text(), QStringLiteral("default"));
        // After the second load gen.twk holds two empty CRLF lines.
        QCOMPARE(p.readApp(QStringLiteral("gen.twk")), QByteArray("\r\n\r\n"));
        QCOMPARE(visibleLaunchers(), 1);
    }
};

// Creates the application, calls initMain first, then runs the private slots in the order they are
// declared.
QTEST_MAIN(BookmarksTest)
#include "test_bookmarks.moc"
