// Text mode on the real platform: local files opened into the editor, edited
// and saved; HTML files in the page view; the view toggle; the HTML Format
// backup; colours and fonts in the editor.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include "platform/qt/DialogScript.h"
#include "platform/qt/StatusBarWidget.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"
#include "support/UserActions.h"

using namespace obre;
using guitest::click;
using guitest::GuiProgram;
using qt::DialogScript;

namespace {

// An upper bound for page loads and for the other waits here. QTRY and qWaitFor poll until the
// condition holds or this time has passed.
constexpr int kLoadTimeoutMs = 60000;

// The format of the character at a position of the editor's text.
QTextCharFormat formatAt(QTextEdit* editor, int position) {
    // charFormat gives the format of the character just before the cursor, so the cursor goes one
    // past the position asked for. For example, position 0 puts the cursor at 1 and reads the
    // first character.
    QTextCursor cursor(editor->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

}  // namespace

class TextModeTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;
    // One folder serves every test of the class and is removed when the test object is destroyed.
    // Each test writes its own file names, or overwrites them.
    QTemporaryDir files_;  // the user's own files

    // Writes the bytes exactly as given, with no line-end conversion, and returns the full path
    // for the Open dialog's answer.
    QString userFile(const QString& name, const QByteArray& contents) const {
        const QString path = files_.filePath(name);
        guitest::writeFile(path, contents);
        return path;
    }
    QString webHome() const { return server_.address(QStringLiteral("/home")); }

    // One browser window on the given start page, loading it.
    static browser::Form1& openWindow(GuiProgram& p, const QString& startPage) {
        // The homepage must be set before the window opens, because the window starts loading it
        // as it opens.
        p.setHomepage(startPage);
        return p.program().openBrowserWindow();
    }
    // Returns false when the page has not loaded within kLoadTimeoutMs, so callers can wrap it in
    // QVERIFY.
    static bool waitLoaded(const browser::Form1& w) {
        return QTest::qWaitFor([&] { return GuiProgram::loaded(w); }, kLoadTimeoutMs);
    }

    // What a person sees of a window.
    static QPushButton* button(GuiProgram& p, browser::Form1& w, platform::Button& b) {
        // Each helper looks up the widget the platform window shows for a control and casts it to
        // the widget type the test expects there.
        return p.widget<QPushButton>(w, b);
    }
    static QTextEdit* editor(GuiProgram& p, browser::Form1& w) { return p.widget<QTextEdit>(w, w.Text2); }
    static QWidget* pageView(GuiProgram& p, browser::Form1& w) { return p.window(w)->widgetOf(w.web); }
    static QString address(GuiProgram& p, browser::Form1& w) { return p.widget<QComboBox>(w, w.Text1)->currentText(); }
    // Panel 3 of the status bar names the current mode, "Text Mode" or "Html Mode".
    static QString modePanel(GuiProgram& p, browser::Form1& w) {
        return p.widget<qt::StatusBarWidget>(w, w.StatusBar1)->panel(3)->text();
    }
    // Text view means the editor is shown and the page hidden, the toggle offers "Html", and the
    // font and both colour buttons are shown. showsPageView checks the opposite of each part.
    static bool showsTextView(GuiProgram& p, browser::Form1& w) {
        return editor(p, w)->isVisible() && !pageView(p, w)->isVisible() && button(p, w, w.so)->text() == "Html" &&
               button(p, w, w.fonter)->isVisible() && button(p, w, w.txtcolor)->isVisible() &&
               button(p, w, w.bkcolor)->isVisible();
    }
    static bool showsPageView(GuiProgram& p, browser::Form1& w) {
        return !editor(p, w)->isVisible() && pageView(p, w)->isVisible() && button(p, w, w.so)->text() == "Text" &&
               !button(p, w, w.fonter)->isVisible() && !button(p, w, w.txtcolor)->isVisible() &&
               !button(p, w, w.bkcolor)->isVisible();
    }

    // Opens a file through "Open File" and the Open dialog.
    static bool openFile(GuiProgram& p, browser::Form1& w, const QString& path) {
        // The queued path answers the Open dialog the click raises. Callers check the click's
        // result.
        DialogScript::fileAnswers.push_back(path.toStdString());
        return click(button(p, w, w.loadtxt));
    }

private slots:
    void initTestCase() {
        // Started without the home page helper, so the pages it serves are the two set next. The
        // slash in "/slashed"'s title is used by the backup test.
        QVERIFY(server_.start());
        QVERIFY(files_.isValid());
        server_.setTitledPage(QStringLiteral("/home"), QStringLiteral("Home Page"));
        server_.setTitledPage(QStringLiteral("/slashed"), QStringLiteral("News/Today"));
    }

    // Every window has seen a web address (its start-up tests the address
    // box's design text "http://"), so "Save File" asks for the name.
    void aTextFileOpensIntoTheEditorAndIsSavedWithOneLineEnd() {
        GuiProgram p;
        auto& w = openWindow(p, webHome());
        QVERIFY(waitLoaded(w));
        const QString notes = userFile(QStringLiteral("Notes.txt"), "first line\r\nsecond\r\n");

        QVERIFY(openFile(p, w, notes));
        QVERIFY(showsTextView(p, w));
        // The CRLF line ends become plain line breaks in the editor, and the final line end adds
        // no empty last line.
        QCOMPARE(editor(p, w)->toPlainText(), QStringLiteral("first line\nsecond"));
        // A text file has no page title, so only the suffix shows.
        QCOMPARE(p.window(w)->windowTitle(), QStringLiteral(" - OBRE"));
        QCOMPARE(address(p, w), notes);  // a local path keeps its letter case
        QCOMPARE(modePanel(p, w), QStringLiteral("Text Mode"));

        QTextEdit* edit = editor(p, w);
        // Ctrl+End moves to the end of "second", so " and more" joins that line.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral(" and more"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("third"));

        const QString saved = files_.filePath(QStringLiteral("Saved.txt"));
        // This answers the Save dialog the click below raises.
        DialogScript::fileAnswers.push_back(saved.toStdString());
        QVERIFY(click(button(p, w, w.sa)));
        // dialogs lists the kinds of dialog shown, in order: Open from openFile, then Save from
        // this click.
        QCOMPARE(DialogScript::dialogs, (std::vector<std::string>{"Open", "Save"}));
        // The three editor lines come back with a CRLF after each, the last included: "first
        // line", "second and more", "third".
        QCOMPARE(guitest::readFile(saved), QByteArray("first line\r\nsecond and more\r\nthird\r\n"));
        QCOMPARE(address(p, w), saved);
        // The file that was opened is left untouched; only the new name was written.
        QCOMPARE(guitest::readFile(notes), QByteArray("first line\r\nsecond\r\n"));

        // A cancelled Save writes nothing and keeps the address.
        QTest::keyClicks(edit, QStringLiteral(" not saved"));
        // No file answer is queued, so the Save dialog gets no answer and acts as cancelled.
        QVERIFY(click(button(p, w, w.sa)));
        QCOMPARE(guitest::readFile(saved), QByteArray("first line\r\nsecond and more\r\nthird\r\n"));
        QCOMPARE(address(p, w), saved);
        QVERIFY(DialogScript::messages.empty());
    }

    // The editor gives back every character it was given: a file opened and
    // saved is the same file, and an edit changes only what was edited.
    void aFileOpenedAndSavedIsTheSameFile_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QByteArray>("edited");  // "x" typed at the very start
        // Each row holds bytes an editor might change on the way through: a non-breaking space,
        // U+2028 and U+2029, a carriage return on its own, bytes that are not valid UTF-8, and
        // LF-only line ends.
        QTest::newRow("utf8 nbsp and separators")
            << QByteArray("a\xC2\xA0" "b\r\nline\xE2\x80\xA8sep\xE2\x80\xA9para\r\n")
            << QByteArray("xa\xC2\xA0" "b\r\nline\xE2\x80\xA8sep\xE2\x80\xA9para\r\n");
        QTest::newRow("utf8 lone cr") << QByteArray("one\rtwo\r\nthree\r\n")
                                      << QByteArray("xone\rtwo\r\nthree\r\n");
        QTest::newRow("latin1 nbsp and lone cr") << QByteArray("caf\xE9\xA0" "a\rb\r\nc\r\n")
                                                 << QByteArray("xcaf\xE9\xA0" "a\rb\r\nc\r\n");
        QTest::newRow("lf with lone cr") << QByteArray("a\rb\nc\n") << QByteArray("xa\rb\nc\n");
    }
    void aFileOpenedAndSavedIsTheSameFile() {
        QFETCH(QByteArray, contents);
        QFETCH(QByteArray, edited);
        GuiProgram p;
        auto& w = openWindow(p, webHome());
        QVERIFY(waitLoaded(w));
        const QString path = userFile(QStringLiteral("Exact.txt"), contents);
        QVERIFY(openFile(p, w, path));
        QVERIFY(showsTextView(p, w));

        // Saved over itself, after the question whether to replace it.
        DialogScript::fileAnswers.push_back(path.toStdString());
        // This answers yes to the question whether to replace the existing file.
        DialogScript::yesNoAnswers.push_back(true);
        QVERIFY(click(button(p, w, w.sa)));
        QCOMPARE(DialogScript::questions.size(), std::size_t{1});
        // Saved without any edit, the file must be byte-for-byte what was written.
        QCOMPARE(guitest::readFile(path), contents);

        QTextEdit* edit = editor(p, w);
        // Ctrl+Home moves to the very start, so the expected result is "x" followed by the
        // unchanged contents.
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("x"));
        DialogScript::fileAnswers.push_back(path.toStdString());
        DialogScript::yesNoAnswers.push_back(true);
        QVERIFY(click(button(p, w, w.sa)));
        QCOMPARE(guitest::readFile(path), edited);
        QVERIFY(DialogScript::messages.empty());
    }

    // Text typed into the editor counts as changed; text loaded or saved does not.
    void editedTextIsAskedAboutBeforeTheToggleReplacesIt() {
        GuiProgram p;
        auto& w = openWindow(p, webHome());
        QVERIFY(waitLoaded(w));
        // Freshly toggled text counts as unmodified, which the next check confirms.
        QVERIFY(click(button(p, w, w.so)));
        QVERIFY(showsTextView(p, w));
        QVERIFY(!w.Text2.modified());

        QTest::keyClicks(editor(p, w), QStringLiteral("typed"));
        QVERIFY(w.Text2.modified());
        // With no save answer queued, the question acts as Cancel: the text view and the typed
        // text stay.
        QVERIFY(click(button(p, w, w.so)));  // no answer left: Cancel
        QCOMPARE(DialogScript::saveQuestions.size(), std::size_t{1});
        QCOMPARE(DialogScript::saveQuestions[0].text, std::string(browser::kTextChangedQuestion));
        QVERIFY(showsTextView(p, w));
        QVERIFY(editor(p, w)->toPlainText().contains(QStringLiteral("typed")));

        // Discard lets the toggle go ahead without saving; it asks once more, making two questions
        // in all.
        DialogScript::saveAnswers.push_back(platform::SaveAnswer::Discard);
        QVERIFY(click(button(p, w, w.so)));
        // QTRY is used because the page view may show only after the event loop runs.
        QTRY_VERIFY(showsPageView(p, w));
        QCOMPARE(DialogScript::saveQuestions.size(), std::size_t{2});
    }

    void anHtmlFileOpensInThePageView() {
        GuiProgram p;
        auto& w = openWindow(p, webHome());
        QVERIFY(waitLoaded(w));
        // Waiting for the homepage title first means that the later title "Local Page" can only
        // come from the new load.
        QTRY_COMPARE(p.window(w)->windowTitle(), QStringLiteral("Home Page - OBRE"));
        const QString page = userFile(QStringLiteral("Page.html"),
                                      "<html><head><title>Local Page</title></head><body><p>from disk</p></body></html>\r\n");

        QVERIFY(openFile(p, w, page));
        QTRY_COMPARE_WITH_TIMEOUT(p.window(w)->windowTitle(), QStringLiteral("Local Page - OBRE"), kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(w.web.DocumentSource() &&
                                     w.web.DocumentSource()->find("<p>from disk</p>") != std::string::npos,
                                 kLoadTimeoutMs);
        QVERIFY(showsPageView(p, w));
        // An HTML file's address shows as a file URL, whereas a text file's shows as a plain path.
        QCOMPARE(address(p, w), QUrl::fromLocalFile(page).toString());
        // The mode panel follows the view shown.
        QCOMPARE(modePanel(p, w), QStringLiteral("Html Mode"));
        QVERIFY(DialogScript::messages.empty());
    }

    void aLoadedPageTogglesToItsSourceAndBack_data() {
        QTest::addColumn<QString>("startPage");
        QTest::addColumn<QString>("fileAddress");  // the address box in the text view
        QTest::addColumn<QString>("source");       // what the text view shows

        // The lines end in LF, and chopped(1) drops the last one, which the editor does not show.
        const QByteArray local = "<html>\n<head><title>Home Page</title></head>\n<body><p>on disk</p></body>\n</html>\n";
        // Qt Test runs initTestCase before each _data function, and files_ exists from
        // construction, so the file is ready when the row is used.
        const QString path = userFile(QStringLiteral("Toggle.html"), local);
        // A local page shows the file as it is on disk.
        QTest::newRow("local page") << QUrl::fromLocalFile(path).toString() << path
                                    << QString::fromUtf8(local).chopped(1);
        // A web page shows its markup as the page view holds it.
        QTest::newRow("web page") << webHome() << webHome()
                                  << QStringLiteral("<head><title>Home Page</title></head><body><p>Home Page</p></body>");
    }
    void aLoadedPageTogglesToItsSourceAndBack() {
        QFETCH(QString, startPage);
        QFETCH(QString, fileAddress);
        QFETCH(QString, source);
        // For the web row the start page is not a file URL, so path is empty and the disk check at
        // the end is skipped.
        const QString path = QUrl(startPage).toLocalFile();
        const QByteArray onDisk = guitest::readFile(path);
        GuiProgram p;
        auto& w = openWindow(p, startPage);
        // The page must be loaded and its source available, because the toggle takes the text from
        // that source.
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(w) && w.web.DocumentSource(), kLoadTimeoutMs);
        QTRY_COMPARE(p.window(w)->windowTitle(), QStringLiteral("Home Page - OBRE"));
        QCOMPARE(address(p, w), startPage);

        QVERIFY(click(button(p, w, w.so)));  // "Text"
        QVERIFY(showsTextView(p, w));
        QCOMPARE(editor(p, w)->toPlainText(), source);
        // A local page's address becomes its plain path; a web page keeps its address.
        QCOMPARE(address(p, w), fileAddress);
        QCOMPARE(modePanel(p, w), QStringLiteral("Text Mode"));
        QTest::keyClicks(editor(p, w), QStringLiteral("typed, never saved"));

        // Back to the page as it was once the typed text is given up: nothing
        // is saved and nothing loads.
        DialogScript::saveAnswers.push_back(platform::SaveAnswer::Discard);
        QVERIFY(click(button(p, w, w.so)));  // "Html"
        QCOMPARE(DialogScript::saveQuestions.size(), std::size_t{1});
        QVERIFY(showsPageView(p, w));
        QCOMPARE(modePanel(p, w), QStringLiteral("Html Mode"));
        QCOMPARE(p.window(w)->windowTitle(), QStringLiteral("Home Page - OBRE"));
        QCOMPARE(address(p, w), fileAddress);
        QVERIFY(GuiProgram::loaded(w));
        // Absent because no page load happened here that records itself in the history.
        QVERIFY(!p.appExists(QStringLiteral("history.txt")));  // every navigation is recorded there
        QVERIFY(DialogScript::dialogs.empty());
        QVERIFY(DialogScript::messages.empty());
        if (!path.isEmpty()) QCOMPARE(guitest::readFile(path), onDisk);
        // The text view took the page's source again on the way.
        QVERIFY(!editor(p, w)->toPlainText().contains(QStringLiteral("typed, never saved")));
        QVERIFY(editor(p, w)->toPlainText().contains(QStringLiteral("<title>Home Page</title>")));
    }

    void htmlFormatBacksUpIntoTheProgramFolderAndDropsTheFont() {
        GuiProgram p;
        // The title "News/Today" has a slash, which appears as an underscore in the backup file's
        // name.
        auto& w = openWindow(p, server_.address(QStringLiteral("/slashed")));
        QVERIFY(waitLoaded(w));
        QTRY_COMPARE(p.window(w)->windowTitle(), QStringLiteral("News/Today - OBRE"));
        QPushButton* format = button(p, w, w.f);
        // The format button is hidden until it is revealed.
        QVERIFY(!format->isVisible());

        // The access word typed into the address box reveals the button.
        QLineEdit* addressBox = p.widget<QComboBox>(w, w.Text1)->lineEdit();
        // The box's text is replaced by the word and submitted with Return, which shows the button
        // at once.
        guitest::retype(addressBox, QStringLiteral("mordaxe"));
        QTest::keyClick(addressBox, Qt::Key_Return);
        QVERIFY(format->isVisible());
        QCOMPARE(format->text(), QStringLiteral("HTML Format"));

        QVERIFY(openFile(p, w, userFile(QStringLiteral("plain.txt"), "some words\r\n")));
        QTextEdit* edit = editor(p, w);
        // Ctrl+A selects all the text, so the font below reaches every character; underline is
        // checked as proof that it did.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        DialogScript::fontAnswers.push_back(DialogScript::Font{"Serif", 20, true, true, true, true});
        QVERIFY(click(button(p, w, w.fonter)));
        QVERIFY(formatAt(edit, 0).fontUnderline());

        // The click backs up the text to the program folder, reports the path in one message, and
        // clears the formatting.
        QVERIFY(click(format));
        const QString backup = p.appPath(QStringLiteral("bkupNews_Today.txt"));
        QCOMPARE(DialogScript::messages.size(), std::size_t{1});
        QCOMPARE(DialogScript::messages.front(),
                 (DialogScript::Message{"Backup is created at " + backup.toStdString(), 64, "Backup"}));
        QCOMPARE(guitest::readFile(backup), QByteArray("some words\r\n"));
        // Exactly one backup file exists in the program folder, named after the page title.
        QCOMPARE(QDir(p.appPath(QString())).entryList({QStringLiteral("bkup*")}, QDir::Files),
                 QStringList{QStringLiteral("bkupNews_Today.txt")});
        // The button's caption changes once the format has been applied.
        QCOMPARE(format->text(), QStringLiteral("Don't Format"));

        QCOMPARE(edit->toPlainText(), QStringLiteral("some words"));
        // Every character has lost the family, size, bold, italic, underline, strike-out and
        // colour the font dialog set.
        for (int i = 0; i < edit->toPlainText().size(); ++i) {
            const QTextCharFormat f = formatAt(edit, i);
            QVERIFY(!f.hasProperty(QTextFormat::FontFamilies) && !f.hasProperty(QTextFormat::FontPointSize));
            QVERIFY(f.fontWeight() == QFont::Normal && !f.fontItalic() && !f.fontUnderline() && !f.fontStrikeOut());
            QVERIFY(!f.hasProperty(QTextFormat::ForegroundBrush));
        }
    }

    void coloursAndFontReachTheSelectedText() {
        GuiProgram p;
        auto& w = openWindow(p, webHome());
        QVERIFY(waitLoaded(w));
        QVERIFY(openFile(p, w, userFile(QStringLiteral("colours.txt"), "alpha beta\r\n")));
        QTextEdit* edit = editor(p, w);

        // The first word, selected with the keyboard.
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        // Five Shift+Right presses from the start select the five letters of "alpha".
        for (int i = 0; i < 5; ++i) QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("alpha"));

        // The answer is 0xRRGGBB: 0xC00000 becomes red 0xC0, green 0 and blue 0.
        DialogScript::colorAnswers.push_back(0xC00000);
        QVERIFY(click(button(p, w, w.txtcolor)));
        // Positions 0 and 4 are the first and last letters of "alpha". The space at 5 gets no
        // colour.
        QCOMPARE(formatAt(edit, 0).foreground().color(), QColor(0xC0, 0, 0));
        QCOMPARE(formatAt(edit, 4).foreground().color(), QColor(0xC0, 0, 0));
        QVERIFY(!formatAt(edit, 5).hasProperty(QTextFormat::ForegroundBrush));

        DialogScript::fontAnswers.push_back(DialogScript::Font{"Serif", 18, true, false, true, false});
        QVERIFY(click(button(p, w, w.fonter)));
        for (int i : {0, 4}) {
            const QTextCharFormat f = formatAt(edit, i);
            QCOMPARE(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Serif")});
            QCOMPARE(f.fontPointSize(), 18.0);
            QVERIFY(f.fontWeight() == QFont::Bold && f.fontUnderline() && !f.fontItalic() && !f.fontStrikeOut());
            // The font dialog's colour starts from the selected text's own.
            QCOMPARE(f.foreground().color(), QColor(0xC0, 0, 0));
        }
        // Position 6 is the "b" of "beta", outside the selection, so it keeps the plain format.
        const QTextCharFormat rest = formatAt(edit, 6);
        QVERIFY(rest.fontWeight() == QFont::Normal && !rest.fontUnderline() && !rest.hasProperty(QTextFormat::FontPointSize));
        // The selection is the same after both dialogs.
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("alpha"));
        // The address names a local file, not a web address: the view toggle is disabled.
        QVERIFY(!button(p, w, w.so)->isEnabled());

        // The background of the whole box, as drawn.
        DialogScript::colorAnswers.push_back(0x00FF00);
        // The colour is checked as drawn, by grabbing the viewport and reading a pixel near its
        // bottom-right corner, away from the text.
        QVERIFY(click(button(p, w, w.bkcolor)));
        const auto background = [edit] {
            const QImage image = edit->viewport()->grab().toImage();
            return image.pixelColor(image.width() - 2, image.height() - 2);
        };
        QCOMPARE(background(), QColor(0, 0xFF, 0));

        // A cancelled colour dialog changes nothing.
        QVERIFY(click(button(p, w, w.bkcolor)));
        QVERIFY(click(button(p, w, w.txtcolor)));
        QCOMPARE(background(), QColor(0, 0xFF, 0));
        QCOMPARE(formatAt(edit, 0).foreground().color(), QColor(0xC0, 0, 0));
        // In order: the Open dialog, text colour, font, background colour, and the two cancelled
        // colour dialogs.
        QCOMPARE(DialogScript::dialogs, (std::vector<std::string>{"Open", "Color", "Font", "Color", "Color", "Color"}));
    }
};

// QTEST_MAIN calls initMain before it creates the application, then runs each test with its data
// rows.
QTEST_MAIN(TextModeTest)
#include "test_textmode.moc"
