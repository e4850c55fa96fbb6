// The options dialog and the window buttons on the real platform: one dialog
// for every window, saved search services and parental settings as open and
// new windows see them, the about box.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include "options/Form2.h"
#include "platform/qt/DialogScript.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"
#include "support/MessageBoxes.h"

using namespace obre;
using obre::browser::Form1;
using obre::guitest::GuiProgram;
using obre::guitest::kLoadTimeoutMs;
using obre::options::Form2;

namespace {

// The visible top-level windows of a form.
int shownWindowsNamed(const QString& name) {
    // Counts only top-level widgets that are both named so and visible, so a dialog that was
    // hidden but kept does not count. This is how the tests below tell one dialog on screen from
    // two.
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) ++count;
    }
    return count;
}

// The comparisons below expect each entry as the message text, a number and the title joined by "
// | ", in the order the messages were shown.
QStringList messages() { return guitest::scriptedMessages(); }

}  // namespace

class OptionsTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it creates the application object, so whatever
    // isolateUserFolders sets is in place before any window opens or any file is read.
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;
    QString home_;

    // Builds the full address of a path on this test's page server, so the pages asked for can be
    // counted there.
    QString address(const QString& path) const { return server_.address(path); }

    // Sends a real left-button click to the widget the platform window shows for the control, so
    // the form's own click handling runs as it would for a person.
    static void click(GuiProgram& p, platform::Form& form, platform::Control& control) {
        QTest::mouseClick(p.window(form)->widgetOf(control), Qt::LeftButton);
    }
    // The dialog, opened with a window's "Options" button.
    static Form2* openOptions(GuiProgram& p, Form1& w) {
        // loaded<Form2>() gives the dialog the program holds after the click. The tests compare
        // this pointer between calls to tell one reused dialog from a new one.
        click(p, w, w.options);
        return p.program().loaded<Form2>();
    }

private slots:
    void initTestCase() {
        // The server must be up before any program starts, because every test opens windows on
        // home_. "/essex" is the page the parental test later tries to reach.
        QVERIFY(server_.startWithHomePage());
        server_.setTitledPage(QStringLiteral("/essex"), QStringLiteral("County"));
        home_ = address(QStringLiteral("/home"));
    }

    void optionsInTwoWindowsShowsOneDialog() {
        GuiProgram p;
        p.setHomepage(home_);
        // The key '2' on the splash opens two browser windows, which must both finish loading
        // before either button is clicked.
        QTest::keyClick(p.window(p.program().start()), '2');
        QTRY_VERIFY_WITH_TIMEOUT(p.allLoaded(), kLoadTimeoutMs);
        Form1& first = *p.browserWindows().front();
        Form1& second = *p.browserWindows().back();

        Form2* dialog = openOptions(p, first);
        QVERIFY(dialog);
        QVERIFY(p.window(*dialog)->isVisible());
        QCOMPARE(p.window(*dialog)->windowTitle(), QStringLiteral("Options"));
        auto* homeBox = p.widget<QLineEdit>(*dialog, dialog->home);
        QCOMPARE(homeBox->text(), home_);
        homeBox->selectAll();
        QTest::keyClicks(homeBox, QStringLiteral("http://typed.example/"));

        // The second window is made active first, so the check below shows that its click brings
        // the existing dialog back to the front.
        p.window(second)->activateWindow();
        // The second window's button returns the very same dialog object rather than a new one.
        QCOMPARE(openOptions(p, second), dialog);
        QCOMPARE(shownWindowsNamed(QStringLiteral("Form2")), 1);
        QTRY_COMPARE(QApplication::activeWindow(), p.window(*dialog));
        // Shown again, not loaded again: the typing stays, and search.dat got
        // the one line of a single load.
        QCOMPARE(homeBox->text(), QStringLiteral("http://typed.example/"));
        QCOMPARE(p.readApp(QStringLiteral("search.dat")), QByteArray("1\r\n"));
        // Both windows stay usable while it is open.
        QVERIFY(p.window(first)->isEnabled() && p.window(second)->isEnabled());
    }

    void aFailedSearchOpensTheOptionsAndASavedServiceIsUsedNext() {
        GuiProgram p;
        // startOneWindow gives null when no window came up, and QVERIFY then ends the test before
        // it dereferences the pointer.
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& w = *started;

        // No search service chosen yet.
        p.enterAddress(w, QStringLiteral("first words"));
        // Two words with a space are taken as a search. With no service saved, the program shows
        // this message and loads the options dialog itself, which the next lines find already on
        // screen.
        QCOMPARE(messages(), QStringList{"Please select a search engine. | 0 | Search Failure"});
        auto* dialog = p.program().loaded<Form2>();
        QVERIFY(dialog);
        QVERIFY(p.window(*dialog)->isVisible());
        // Recorded, but nothing was asked for beyond the homepage.
        QVERIFY(p.readApp(QStringLiteral("history.txt")).endsWith("\r\nfirst words\r\n"));
        // The homepage is the only page requested, so the failed search asked the network for
        // nothing.
        QCOMPARE(p.requestedPages(), QList<QUrl>{QUrl(home_)});

        // Each service chosen and confirmed is used by the next search of the
        // window that stayed open.
        struct Service {
            // button is what is clicked in the dialog; searchFile is the exact bytes search.dat
            // must hold after Confirm; search is the address the next search must request.
            platform::OptionButton* button;
            QByteArray searchFile;
            QString search;
        };
        // search.dat holds a number, the text before the words and the text after them. For
        // Google, the prefix, then "two+words", then "&btnG=Google+Search" gives the expected
        // address. The three services differ in turn, so each pass changes the file.
        const std::vector<Service> services{
            {&dialog->Yahoo, "2\r\n\"https://search.yahoo.com/bin/search?p=\"\r\n\"\"\r\n",
             QStringLiteral("https://search.yahoo.com/bin/search?p=two+words")},
            {&dialog->askjeeves, "3\r\n\"https://www.ask.com/main/askjeeves.asp?ask=\"\r\n\"\"\r\n",
             QStringLiteral("https://www.ask.com/main/askjeeves.asp?ask=two+words")},
            {&dialog->google,
             "1\r\n\"https://www.google.com/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=\"\r\n\"&btnG=Google+Search\"\r\n",
             QStringLiteral("https://www.google.com/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=two+words&btnG=Google+Search")},
        };
        for (const Service& service : services) {
            // Cleared on each pass, so messages() holds only this pass's confirmation.
            qt::DialogScript::messages.clear();
            // Confirm hides the dialog, as checked below, so from the second pass on it is
            // reopened through the window's button and must be the same object.
            if (!p.window(*dialog)->isVisible()) QCOMPARE(openOptions(p, w), dialog);
            click(p, *dialog, *service.button);
            QVERIFY(p.widget<QRadioButton>(*dialog, *service.button)->isChecked());
            click(p, *dialog, dialog->confirm);
            QCOMPARE(messages(), QStringList{"Options Saved! | 0 | Confirm"});
            QVERIFY(!p.window(*dialog)->isVisible());
            QCOMPARE(p.readApp(QStringLiteral("search.dat")), service.searchFile);

            // The same words are searched on every pass, so only the chosen service changes the
            // address requested.
            p.enterAddress(w, QStringLiteral("two words"));
            // The engine is asked for the service's page (which never leaves
            // this machine).
            QTRY_COMPARE_WITH_TIMEOUT(p.requestedPages().back(), QUrl(service.search), kLoadTimeoutMs);
            // history.txt records the search address built from the service, not the words typed.
            QVERIFY(p.readApp(QStringLiteral("history.txt")).endsWith("\r\n" + service.search.toUtf8() + "\r\n"));
        }
    }

    void aSavedParentalSettingHoldsForTheNextWindowOnly() {
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form1& open = *started;
        Form2* dialog = openOptions(p, open);
        QVERIFY(dialog);

        // The first use sets the password, asked twice, masked.
        qt::DialogScript::inputAnswers = {std::string("s3cret"), std::string("s3cret")};
        click(p, *dialog, dialog->psset);
        QCOMPARE(messages(), QStringList{"Password saved! | 64 | Password"});
        QCOMPARE(qt::DialogScript::inputs.size(), std::size_t{2});
        QCOMPARE(qt::DialogScript::inputs[0].prompt, std::string("Enter New Password"));
        QCOMPARE(qt::DialogScript::inputs[1].prompt, std::string("Reenter Password To Confirm."));
        QVERIFY(qt::DialogScript::inputs[0].masked && qt::DialogScript::inputs[1].masked);
        // ps.dat is written, but never holds the password as typed.
        QVERIFY(!p.readSystem(QStringLiteral("ps.dat")).contains("s3cret"));
        // Setting the password alone writes no parental setting file.
        QVERIFY(!QFile::exists(p.systemPath(QStringLiteral("psset1.dat"))));

        // Then Automatic Block, saved behind the password.
        qt::DialogScript::messages.clear();
        click(p, *dialog, dialog->autoblock);
        QVERIFY(p.widget<QCheckBox>(*dialog, dialog->autoblock)->isChecked());
        // With the password already set, one prompt asks for it, and it is answered correctly.
        qt::DialogScript::inputAnswers = {std::string("s3cret")};
        click(p, *dialog, dialog->psset);
        QCOMPARE(messages(),
                 QStringList{"Parental options saved! Restart OBRE for change to take effect! | 64 | Password"});
        // Saving writes both setting files, each a single quoted word and a CRLF. The checked box
        // gives "true".
        QCOMPARE(p.readSystem(QStringLiteral("psset1.dat")), QByteArray("\"true\"\r\n"));
        QCOMPARE(p.readSystem(QStringLiteral("psset2.dat")), QByteArray("\"false\"\r\n"));

        // A window opened now guards its typed addresses.
        p.typeAddress(open, home_);
        click(p, open, open.Command3);
        QCOMPARE(p.browserWindows().size(), std::size_t{2});
        Form1& next = *p.browserWindows().back();
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(next, home_), kLoadTimeoutMs);
        qt::DialogScript::messages.clear();
        const QString keyword = address(QStringLiteral("/essex"));
        p.enterAddress(next, keyword);
        // The new window shows the block message and stays on the homepage.
        QCOMPARE(messages(), QStringList{"Site Not Allowed! | 16 | Guardian"});
        QVERIFY(GuiProgram::showing(next, home_));

        // The window that was open keeps its settings from its own start.
        p.enterAddress(open, keyword);
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::showing(open, keyword), kLoadTimeoutMs);
        // The messages were not cleared after the blocked attempt, so a list still holding that
        // single entry shows the open window loaded the page without any message of its own.
        QCOMPARE(messages(), QStringList{"Site Not Allowed! | 16 | Guardian"});
        // The server saw exactly one request for the page: the open window's. The blocked window
        // asked for nothing.
        QCOMPARE(server_.requestCount(QStringLiteral("/essex")), 1);
    }

    void theAboutBox() {
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        // Records every message box shown while the lambda runs. The click must produce exactly
        // one.
        const auto boxes = guitest::messageBoxesShownBy([&] { click(p, *started, started->Command2); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("OBRE"));
        QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The expected text is built with the running Qt and WebEngine versions, so it follows
        // whatever libraries the test runs on. OBRE_VERSION joins the literal by string
        // concatenation.
        QCOMPARE(boxes[0].text, QStringLiteral("OBRE " OBRE_VERSION ", a small web browser.\n\nThanks to the OBRE contributors, and "
                                               "to all those who helped out in one way or other in the creation of "
                                               "this browser.\n\nRuns on Qt %1, Qt WebEngine %2 (Chromium %3).")
                                                   .arg(qVersion(), qWebEngineVersion(), qWebEngineChromiumVersion()));
    }

    // Ends the program, so it comes last.
    void confirmingOptionsWithNoBrowserWindowLeftEndsTheProgram() {
        GuiProgram p;
        Form1* started = p.startOneWindow(home_);
        QVERIFY(started);
        Form2* dialog = openOptions(p, *started);
        QVERIFY(dialog);
        qt::FormWindow* options = p.window(*dialog);

        // The last browser window closed: the dialog on screen keeps the program.
        p.window(*started)->close();  // as the title bar closes it
        // QTRY is used because the window may leave the program's list only after the event loop
        // runs.
        QTRY_VERIFY(p.browserWindows().empty());
        // The short wait gives a deferred quit the chance to happen before the checks that it did
        // not.
        QTest::qWait(100);
        QVERIFY(!p.program().ended());
        QVERIFY(!p.host().quitRequested());
        QVERIFY(options->isVisible());

        qt::DialogScript::messages.clear();
        // Confirm is pressed with no browser window left, so saving also ends the program.
        click(p, *dialog, dialog->confirm);
        QCOMPARE(messages(), QStringList{"Options Saved! | 0 | Confirm"});
        // The program ends, asks the host to quit, unloads the dialog and leaves no Form2 window
        // on screen.
        QTRY_VERIFY(p.program().ended());
        QVERIFY(p.host().quitRequested());
        QCOMPARE(p.program().loaded<Form2>(), nullptr);
        QCOMPARE(shownWindowsNamed(QStringLiteral("Form2")), 0);
    }
};

// Qt Test runs the private slots in the order they are declared, which is why the test that ends
// the program is declared last.
QTEST_MAIN(OptionsTest)
#include "test_options.moc"
