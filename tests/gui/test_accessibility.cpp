// What a screen reader finds in every window of the program: each control,
// and each widget a person can reach with the keyboard, has a name that says
// what it is (its caption, or its role), never an empty one or the control's
// internal name.
#include <QAccessible>
#include <QtTest>

#include "bookmarks/adder.h"
#include "bookmarks/adder2.h"
#include "bookmarks/CategoryFile.h"
#include "bookmarks/create.h"
#include "bookmarks/main.h"
#include "bookmarks/searcher.h"
#include "options/Form2.h"
#include "settings/StoredPassword.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"

using namespace obre;
using guitest::GuiProgram;

namespace {

constexpr int kLoadTimeoutMs = 60000;

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Every control of a form's window, and every visible widget in it that
// takes the keyboard focus, whose name is missing, is not the caption a
// person reads, or is only the control's internal name ("Text3"); listed
// for the failure message.
QString unnamedWidgets(GuiProgram& p, const platform::Form& form) {
    QStringList unnamed;
    qt::FormWindow* window = p.window(form);
    if (!window) return QStringLiteral("no window for ") + QString::fromStdString(form.name());
    for (const platform::Control* control : form.controls()) {
        QWidget* widget = window->widgetOf(*control);
        if (!widget) continue;  // a timer or the dialog component
        const QString name = accessibleName(widget);
        // A control with a caption is called what a person reads on it.
        const auto* captioned = dynamic_cast<const platform::CaptionControl*>(control);
        const bool misnamed = captioned && !captioned->caption().empty()
                                  ? name != QString::fromStdString(captioned->caption())
                                  : name == QString::fromStdString(control->name());
        if (name.trimmed().isEmpty() || misnamed) {
            unnamed << QString::fromStdString(control->name()) + QStringLiteral(": \"") + name + QLatin1Char('"');
        }
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus) continue;
        if (accessibleName(widget).trimmed().isEmpty()) {
            unnamed << QStringLiteral("%1 (%2) in %3")
                           .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                                widget->parentWidget()->objectName());
        }
    }
    return unnamed.join(QStringLiteral(", "));
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;

private slots:
    void initTestCase() {
        QVERIFY(server_.startWithHomePage());
    }

    void theSplashAndTheBrowserWindowInBothViews() {
        GuiProgram p;
        auto& splash = p.program().start();
        QCOMPARE(unnamedWidgets(p, splash), QString());

        p.setHomepage(server_.address(QStringLiteral("/home")));
        auto& w = p.program().openBrowserWindow();
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(w), kLoadTimeoutMs);
        QCOMPARE(unnamedWidgets(p, w), QString());
        w.so.click();  // the text view, with its text tools
        QVERIFY(p.window(w)->widgetOf(w.Text2)->isVisible());
        QCOMPARE(unnamedWidgets(p, w), QString());
    }

    void theOptionsAndBookmarkWindows() {
        GuiProgram p;
        p.program().showOptions();
        auto& launcher = p.program().showSingle<bookmarks::main>();
        // A category to add sites to, opened with its password.
        const auto category = bookmarks::categoryFile(p.program().folders().app, "news");
        QVERIFY(category);
        QVERIFY(bookmarks::appendCategory(*category, {0, settings::hashPassword("pass")}, {}).ok());
        launcher.Text1.setText("news");
        launcher.Text2.setText("pass");
        p.program().loadSingle<bookmarks::create>().no.setText("1");

        const std::vector<platform::Form*> forms{
            p.program().loaded<options::Form2>(), &launcher, &p.program().showSingle<bookmarks::create>(),
            &p.program().showSingle<bookmarks::searcher>(), &p.program().showSingle<bookmarks::adder>(),
            &p.program().showSingle<bookmarks::adder2>()};
        QVERIFY(!p.program().ended());
        for (platform::Form* form : forms) {
            QVERIFY(form && p.program().isShown(*form));
            QCOMPARE(unnamedWidgets(p, *form), QString());
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
