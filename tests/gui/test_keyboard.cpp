// The browser window from the keyboard: each shortcut reaches the handler of
// its button, shown by what that handler writes or changes; tool tips name
// the keys.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "platform/qt/DialogScript.h"
#include "platform/qt/ToolbarWidget.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"
#include "support/UserActions.h"

using namespace obre;
using guitest::GuiProgram;
using qt::DialogScript;

namespace {
// Each wait for a load or a title ends after a minute.
constexpr int kLoadTimeoutMs = 60000;
// Long enough that only a stopped load can end before the server answers.
constexpr int kSlowPageDelayMs = 30000;
}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it creates the application object.
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;
    // Holds the files that the Open and Save tests read and write.
    QTemporaryDir files_;

    QString page(const char* path) const { return server_.address(QString::fromLatin1(path)); }

    // One browser window, active, that has loaded its start page.
    static browser::Form1& openWindow(GuiProgram& p, const QString& startPage) {
        p.setHomepage(startPage);
        auto& w = p.program().openBrowserWindow();
        if (!QTest::qWaitForWindowActive(p.window(w))) qWarning("the browser window never became active");
        // A timeout only warns here; the test's own checks then fail.
        if (!waitLoaded(w)) qWarning("the start page never loaded");
        return w;
    }
    static bool waitLoaded(const browser::Form1& w) {
        // Returns false when the page has not loaded within kLoadTimeoutMs.
        return QTest::qWaitFor([&] { return GuiProgram::loaded(w); }, kLoadTimeoutMs);
    }
    static QLineEdit* addressBox(GuiProgram& p, browser::Form1& w) {
        // The address box is a combo box; its edit line holds the typed text and the focus.
        return p.widget<QComboBox>(w, w.Text1)->lineEdit();
    }
    // A key pressed while the window is active: it goes to whatever has the focus.
    static void press(GuiProgram& p, browser::Form1& w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* window = p.window(w);
        // A window with no focused widget gets the key itself.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key, modifiers);
    }
    static QByteArrayList history(GuiProgram& p) {
        // Lines end in CRLF: "a\r\nb\r\n" splits into "a\r", "b\r" and an empty last part.
        QByteArrayList lines = p.readApp(QStringLiteral("history.txt")).split('\n');
        lines.removeLast();  // after the last line end
        // Trimming removes the carriage return left by the split, so "a\r" becomes "a".
        for (auto& line : lines) line = line.trimmed();
        return lines;
    }

private slots:
    void initTestCase() {
        QVERIFY(server_.start());
        QVERIFY(files_.isValid());
        server_.setTitledPage(QStringLiteral("/home"), QStringLiteral("Home Page"));
        server_.setTitledPage(QStringLiteral("/other"), QStringLiteral("Other Page"));
        // This page answers only after kSlowPageDelayMs, so only a stopped load ends before its
        // answer.
        server_.setTitledPage(QStringLiteral("/slow"), QStringLiteral("Slow Page"), kSlowPageDelayMs);
    }

    // Each toolbar key runs the toolbar's command and writes the address
    // box's text to the history, as the button does.
    void toolbarKeysRunTheToolbarCommands() {
        GuiProgram p;
        const QString home = page("/home"), other = page("/other");
        auto& w = openWindow(p, home);
        QLineEdit* box = addressBox(p, w);
        guitest::retype(box, other);
        QTest::keyClick(box, Qt::Key_Return);
        // The window title is the page title followed by " - OBRE".
        QTRY_COMPARE_WITH_TIMEOUT(p.window(w)->windowTitle(), QStringLiteral("Other Page - OBRE"), kLoadTimeoutMs);
        QVERIFY(waitLoaded(w));
        // The history so far, ending with the address just typed, is what each later key adds to.
        QByteArrayList expected = history(p);
        QCOMPARE(expected.last(), other.toUtf8());

        press(p, w, Qt::Key_Left, Qt::AltModifier);  // Back
        QTRY_COMPARE_WITH_TIMEOUT(p.window(w)->windowTitle(), QStringLiteral("Home Page - OBRE"), kLoadTimeoutMs);
        QVERIFY(waitLoaded(w));
        // Back writes the box's text as it was when pressed, which is still the other page's
        // address.
        QCOMPARE(history(p), expected << other.toUtf8());
        QTRY_COMPARE(box->text(), home);

        press(p, w, Qt::Key_Right, Qt::AltModifier);  // Forward
        QTRY_COMPARE_WITH_TIMEOUT(p.window(w)->windowTitle(), QStringLiteral("Other Page - OBRE"), kLoadTimeoutMs);
        QVERIFY(waitLoaded(w));
        // Forward writes home, which the box showed after going back.
        QCOMPARE(history(p), expected << home.toUtf8());
        QTRY_COMPARE(box->text(), other);

        for (const auto& [key, modifiers] : {std::pair{Qt::Key_F5, Qt::KeyboardModifiers{}},
                                             std::pair{Qt::Key_R, Qt::KeyboardModifiers{Qt::ControlModifier}}}) {
            const int requests = server_.requestCount(QStringLiteral("/other"));
            press(p, w, key, modifiers);  // Refresh, a complete reload
            // A request reaching the server shows the page was loaded again, not shown from a
            // cache.
            QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/other")), requests + 1, kLoadTimeoutMs);
            QVERIFY(waitLoaded(w));
            QCOMPARE(history(p), expected << other.toUtf8());
        }

        // Stop: a page that would take half a minute stops loading at once.
        const QString slow = page("/slow");
        guitest::retype(box, slow);
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/slow")), 1, kLoadTimeoutMs);
        // The request has reached the server, but with its answer delayed the load is still going
        // on.
        QVERIFY(w.web.Busy());
        // Pressing Return in the box writes the typed address to the history.
        expected << slow.toUtf8();
        press(p, w, Qt::Key_Escape);
        // The load must end within a third of the delay, ten seconds, well before the server would
        // answer.
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(w), kSlowPageDelayMs / 3);
        // Stop writes the box's text too, so the slow address is in the history twice.
        QCOMPARE(history(p), expected << slow.toUtf8());
        QVERIFY(p.window(w)->windowTitle() != QStringLiteral("Slow Page - OBRE"));
        QVERIFY(DialogScript::messages.empty());
    }

    void addressKeysFocusAndSelectTheAddress_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Keys and modifiers are stored as int in the data table and cast back to the Qt types
        // below.
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << int(Qt::ControlModifier);
        QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier);
    }
    void addressKeysFocusAndSelectTheAddress() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        GuiProgram p;
        auto& w = openWindow(p, page("/home"));
        QLineEdit* box = addressBox(p, w);
        QWidget* pageView = p.window(w)->widgetOf(w.web);
        // The focus starts on the page, so the focus and selection checked below can come only
        // from the key.
        pageView->setFocus();
        QTRY_VERIFY(!box->hasFocus());
        QVERIFY(!box->hasSelectedText());

        press(p, w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(box->hasFocus());
        // The whole address is selected, not just put in the box.
        QCOMPARE(box->selectedText(), page("/home"));
        // Typing now replaces the whole address.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
        QCOMPARE(box->text(), QStringLiteral("typed"));
    }

    // Ctrl+N in the page view: a second window on the address box's text,
    // handed over through url.dat.
    void ctrlNOpensANewWindowOnTheAddress() {
        GuiProgram p;
        auto& first = openWindow(p, page("/home"));
        const QString typed = page("/other?typed");
        // The typed address is never loaded in the first window; only the new window goes there.
        guitest::retype(addressBox(p, first), typed);

        press(p, first, Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(p.browserWindows().size(), std::size_t{2});
        // The file that handed the address over is gone once the second window has taken it.
        QVERIFY(!p.appExists(QStringLiteral("url.dat")));
        auto* second = p.browserWindows().back();
        QTRY_COMPARE_WITH_TIMEOUT(p.window(*second)->windowTitle(), QStringLiteral("Other Page - OBRE"),
                                  kLoadTimeoutMs);
        QCOMPARE(addressBox(p, *second)->text(), typed);
        QCOMPARE(p.window(first)->windowTitle(), QStringLiteral("Home Page - OBRE"));
    }

    // Ctrl+O and Ctrl+S: the Open and Save dialogs of "Open File" and "Save File".
    void ctrlOOpensAndCtrlSSavesAFile() {
        GuiProgram p;
        auto& w = openWindow(p, page("/home"));
        const QString notes = files_.filePath(QStringLiteral("notes.txt"));
        // The file ends with CRLF, which the editor does not show.
        guitest::writeFile(notes, "from disk\r\n");

        // The queued answer is the path that the Open dialog gives back.
        DialogScript::fileAnswers.push_back(notes.toStdString());
        press(p, w, Qt::Key_O, Qt::ControlModifier);
        QTextEdit* editor = p.widget<QTextEdit>(w, w.Text2);
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->toPlainText(), QStringLiteral("from disk"));
        QCOMPARE(addressBox(p, w)->text(), notes);

        editor->setFocus();
        // Ctrl+End puts the cursor after the last character, so the typed text is added at the
        // end.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral(", edited"));
        const QString saved = files_.filePath(QStringLiteral("saved.txt"));
        DialogScript::fileAnswers.push_back(saved.toStdString());
        press(p, w, Qt::Key_S, Qt::ControlModifier);
        // The saved file gets the edited text followed by a CRLF line end.
        QTRY_COMPARE(guitest::readFile(saved), QByteArray("from disk, edited\r\n"));
        // The dialogs were asked for in this order, Open then Save.
        QCOMPARE(DialogScript::dialogs, (std::vector<std::string>{"Open", "Save"}));
        // Saving under another name leaves the opened file as it was.
        QCOMPARE(guitest::readFile(notes), QByteArray("from disk\r\n"));
    }

    // Ctrl+W closes the window with its shutdown steps: end.dat records the address.
    void ctrlWClosesTheWindow() {
        GuiProgram p;
        auto& first = openWindow(p, page("/home"));
        // A second window keeps the program running once the first closes.
        p.program().openBrowserWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.window(*p.browserWindows().back())));
        // The first window is made active again so that Ctrl+W reaches it and not the newer
        // window.
        p.window(first)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.window(first)));
        QVERIFY(!p.appExists(QStringLiteral("end.dat")));

        press(p, first, Qt::Key_W, Qt::ControlModifier);
        QTRY_COMPARE(p.browserWindows().size(), std::size_t{1});
        QVERIFY(p.browserWindows().front() != &first);
        // end.dat holds the closed window's address followed by CRLF.
        QCOMPARE(p.readApp(QStringLiteral("end.dat")), page("/home").toUtf8() + "\r\n");
        // With one window left, closing a window does not ask the program to quit.
        QVERIFY(!p.host().quitRequested());
    }

    void toolTipsNameTheKeys() {
        GuiProgram p;
        auto& w = openWindow(p, page("/home"));
        auto* toolbar = p.widget<qt::ToolbarWidget>(w, w.tbtoolbar);
        QStringList tips;
        for (const char* key : {"Back", "Forward", "Stop", "Refresh"}) {
            // A toolbar action's tool tip is read from the widget that shows the action on the
            // bar.
            tips << guitest::shownToolTip(toolbar->bar()->widgetForAction(toolbar->action(QString::fromLatin1(key))));
        }
        QCOMPARE(tips, (QStringList{QStringLiteral("Back (Alt+Left)"), QStringLiteral("Forward (Alt+Right)"),
                                    QStringLiteral("Stop (Esc)"), QStringLiteral("Refresh (F5, Ctrl+R)")}));
        QCOMPARE(guitest::shownToolTip(p.widget<QComboBox>(w, w.Text1)), QStringLiteral("Address (Ctrl+L, F6)"));
        QCOMPARE(guitest::shownToolTip(p.widget<QPushButton>(w, w.loadtxt)), QStringLiteral("Open File (Ctrl+O)"));
        QCOMPARE(guitest::shownToolTip(p.widget<QPushButton>(w, w.sa)), QStringLiteral("Save File (Ctrl+S)"));
        // This button's tool tip names no key.
        QCOMPARE(guitest::shownToolTip(p.widget<QPushButton>(w, w.Command3)), QStringLiteral("New Window"));
    }
};

// QTEST_MAIN creates the application, then runs the slots in order: initTestCase first, then each
// test.
QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
