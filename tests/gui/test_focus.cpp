// The keyboard focus in a browser window: Tab goes through every control in
// reading order, a box gives the focus back when it closes, and an address
// being typed keeps the focus's text against the page's late events.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineView>
#include <QtTest>

#include "platform/qt/QtWebBrowser.h"
#include "platform/qt/ToolbarWidget.h"
#include "support/GuiProgram.h"
#include "support/MessageBoxes.h"
#include "support/PageServer.h"
#include "support/UserActions.h"

using namespace obre;
using guitest::GuiProgram;

namespace {

// The control a focused widget belongs to: the widget itself or one of its
// parents (the edit line of a combo box, the page surface of a web view).
QWidget* holderOf(QWidget* focused, const QList<QWidget*>& candidates) {
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (candidates.contains(w)) return w;
    }
    return focused;
}

QString nameOf(QWidget* w) {
    if (!w) return QStringLiteral("(nothing)");
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

class FocusTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;

    QString page(const char* path) const { return server_.address(QString::fromLatin1(path)); }

    static browser::Form1& openWindow(GuiProgram& p, const QString& startPage) {
        p.setHomepage(startPage);
        auto& w = p.program().openBrowserWindow();
        if (!QTest::qWaitForWindowActive(p.window(w))) qWarning("the browser window never became active");
        if (!QTest::qWaitFor([&] { return GuiProgram::loaded(w); }, guitest::kLoadTimeoutMs)) {
            qWarning("the start page never loaded");
        }
        return w;
    }

private slots:
    void initTestCase() {
        QVERIFY(server_.startWithHomePage());
    }

    // From the address box, Tab visits each shown control once, by rows from
    // top to bottom and each row from left to right, the toolbar's buttons
    // included, and then reaches the page.
    void tabGoesThroughTheControlsInReadingOrder() {
        GuiProgram p;
        auto& w = openWindow(p, page("/home"));
        qt::FormWindow* window = p.window(w);
        auto* toolbar = static_cast<qt::ToolbarWidget*>(window->widgetOf(w.tbtoolbar));
        QWidget* pageView = window->widgetOf(w.web);

        QList<QWidget*> expected{window->widgetOf(w.Text1)};
        for (const platform::Control* c : {&w.go, &w.Command3, &w.home, &w.Command1, &w.options, &w.Command2}) {
            expected << window->widgetOf(*c);
        }
        expected << toolbar->buttons();
        for (const platform::Control* c : {&w.loadtxt, &w.sa, &w.so, &w.cmdDownloads}) expected << window->widgetOf(*c);
        expected << pageView;
        QCOMPARE(toolbar->buttons().size(), 4);

        w.Text1.focusAndSelect();
        QTRY_VERIFY(p.addressBox(w)->lineEdit()->hasFocus());
        QStringList visited{nameOf(holderOf(QApplication::focusWidget(), expected))};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << nameOf(holderOf(QApplication::focusWidget(), expected));
        }
        QStringList names;
        for (QWidget* e : expected) names << nameOf(e);
        QCOMPARE(visited, names);

        // Shift+Tab goes back the same way, from one row to the one above.
        toolbar->buttons().at(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(nameOf(holderOf(QApplication::focusWidget(), expected)), QStringLiteral("About"));

        // A toolbar button reached with Tab works from the keyboard.
        toolbar->buttons().at(3)->setFocus(Qt::TabFocusReason);
        const int requests = server_.requestCount(QStringLiteral("/home"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // Refresh
        QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(QStringLiteral("/home")), requests + 1,
                                  guitest::kLoadTimeoutMs);
    }

    // A message box opened from the keyboard gives the focus back, when it
    // closes, to the control that had it.
    void theFocusComesBackWhenAMessageBoxCloses() {
        GuiProgram p;
        auto& w = openWindow(p, page("/home"));
        auto* about = p.widget<QPushButton>(w, w.Command2);
        about->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(about->hasFocus());

        const auto boxes = guitest::messageBoxesShownBy([&] { QTest::keyClick(about, Qt::Key_Space); });
        QCOMPARE(boxes.size(), 1);
        QTRY_VERIFY(p.window(w)->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), about);
    }

    // An address typed into the box stays while the box has the focus: a
    // late event of the page leaves it. Without the focus, the event shows
    // the page's address again.
    void aLateEventLeavesTheAddressBeingTyped() {
        GuiProgram p;
        const QString home = page("/home");
        auto& w = openWindow(p, home);
        QLineEdit* box = p.addressBox(w)->lineEdit();
        QTRY_COMPARE(box->text(), home);

        w.Text1.focusAndSelect();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("www.typed"));
        QCOMPARE(box->text(), QStringLiteral("www.typed"));
        // The page changes its own address, then finishes something late.
        auto* view = static_cast<qt::QtWebBrowser&>(w.web).view();
        view->page()->runJavaScript(QStringLiteral("location.hash = 'later'"));
        QTRY_VERIFY_WITH_TIMEOUT(w.web.LocationURL().ends_with("#later"), guitest::kLoadTimeoutMs);
        w.web_DownloadComplete();
        QCOMPARE(box->text(), QStringLiteral("www.typed"));
        QCOMPARE(w.Text1.text(), "www.typed");
        QCOMPARE(w.StatusBar1.panel(1), "Done");

        // The person goes on typing after the event: nothing was lost.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(".org"));
        QCOMPARE(box->text(), QStringLiteral("www.typed.org"));

        // The focus elsewhere, the same event puts the page's address back.
        view->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(!box->hasFocus());
        w.web_DownloadComplete();
        QCOMPARE(box->text(), home + QStringLiteral("#later"));
    }
};

QTEST_MAIN(FocusTest)
#include "test_focus.moc"
