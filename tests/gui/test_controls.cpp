// Form windows on the real platform: each control kind shown by its widget
// at its design place, kept in step with its model, and the user's actions
// written back; the rich-text box; the scripted dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "platform/qt/DialogScript.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/ProgressBarWidget.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtRichTextBox.h"
#include "platform/qt/StatusBarWidget.h"
#include "platform/qt/ToolbarWidget.h"
#include "support/GuiProgram.h"
#include "support/UserActions.h"

using namespace obre;
using platform::Rect;

namespace {

// A form with one control of each simple kind, recording its events.
class ControlsForm : public platform::Form {
public:
    // Builds one control of each simple kind with design rectangles in twips, 15 to a pixel in
    // these tests. The check box and both options pass &frame, so their rectangles count from the
    // frame's corner. The timer starts with an interval of 0.
    explicit ControlsForm(bool preview = false)
        : Form("ControlsForm", "Controls", 9000, 6000),
          frame("frame", "Group", Rect{3000, 1500, 4500, 2250}),
          button("button", "Press", Rect{0, 0, 1500, 300}),
          label("label", "Some words", Rect{1500, 0, 1500, 300}),
          text("text", "abc", Rect{0, 450, 1500, 300}),
          combo("combo", "http://", Rect{1500, 450, 3000, 315}),
          check("check", "Check", Rect{150, 300, 1500, 300}, true, &frame),
          option1("option1", "One", Rect{150, 750, 1500, 300}, true, &frame),
          option2("option2", "Two", Rect{150, 1200, 1500, 300}, true, &frame),
          progress("progress", 100, Rect{0, 4500, 3000, 255}),
          status("status", {"Status", "two", "three", ""}, Rect{0, 5745, 9000, 255}),
          toolbar("toolbar", {"Back", "Forward"}, Rect{0, 900, 9000, 570}),
          cover("cover", "Cover", Rect{0, 0, 750, 300}),
          timer("timer", 0),
          preview_(preview) {
        // Adds the controls in this order, and the order matters because later controls lie over
        // earlier ones. That is why cover, added after button, hides the button's left end.
        for (platform::Control* c : std::initializer_list<platform::Control*>{
                 &frame, &button, &label, &text, &combo, &check, &option1, &option2, &progress, &status, &toolbar,
                 &cover, &timer}) {
            add(*c);
        }
        // Each handler appends a fixed string to log, so a test can compare the whole sequence of
        // events, in order, against one expected list.
        button.onClick = [this] { log << "button"; };
        label.onClick = [this] { log << "label"; };
        text.onKeyPress = [this](int key) { log << QStringLiteral("text key %1").arg(key); };
        // Reads the model's text when the change arrives, so the entry shows the text after the
        // edit, for example abcd after typing d into abc.
        text.onChange = [this] { log << QStringLiteral("text change ") + QString::fromStdString(text.text()); };
        combo.onKeyPress = [this](int key) { log << QStringLiteral("combo key %1").arg(key); };
        check.onClick = [this] { log << QStringLiteral("check %1").arg(check.value()); };
        option2.onClick = [this] { log << "option2"; };
        progress.onMouseDown = [this] { log << "progress down"; };
        toolbar.onButtonClick = [this](const std::string& key) { log << QString::fromStdString("toolbar " + key); };
        // Counts firings instead of logging them, since a running timer fires an unknown number of
        // times.
        timer.onTimer = [this] { ++timerFired; };
    }

    // Read by the host when it makes the window. aFixedFormCannotBeResized clears sizable_ before
    // open, so that window gets equal minimum and maximum sizes.
    bool sizable() const override { return sizable_; }
    // When true, the form receives each key before the control that has focus, as
    // keyPreviewGivesTheFormEveryKeyOnce checks.
    bool keyPreview() const override { return preview_; }
    void Form_KeyPress(int key) override { log << QStringLiteral("form key %1").arg(key); }
    // Keeps a copy of each placement, so a test can read the last one after a resize; the first
    // showing already adds one.
    void Form_Resize() override { resizes.push_back(placement); }

    platform::Frame frame;
    platform::Button button;
    platform::Label label;
    platform::TextBox text;
    platform::ComboBox combo;
    platform::CheckBox check;
    platform::OptionButton option1;
    platform::OptionButton option2;
    platform::ProgressBar progress;
    platform::StatusBar status;
    platform::Toolbar toolbar;
    platform::Button cover;
    platform::Timer timer;

    // Event names in arrival order, appended by the handlers above and by Form_KeyPress.
    QStringList log;
    int timerFired = 0;
    std::vector<platform::Placement> resizes;
    // Public so a test can change it after construction but before the window is created.
    bool sizable_ = true;

private:
    // Fixed at construction, unlike sizable_.
    bool preview_;
};

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it builds the application object, so the isolation holds before
    // any test runs.
    static void initMain() { guitest::isolateUserFolders(); }

private:
    // Made fresh in init and dropped in cleanup, so each test starts with a new host.
    std::unique_ptr<qt::QtHost> host_;
    // Forms outlive their windows, as in the program.
    std::vector<std::unique_ptr<ControlsForm>> forms_;

    // Each form lives in a unique_ptr, so the returned reference stays valid when forms_ grows.
    ControlsForm& newForm(bool preview = false) {
        forms_.push_back(std::make_unique<ControlsForm>(preview));
        return *forms_.back();
    }

    // Creates and shows the window, then waits for it to be exposed. Returns nullptr if the host
    // gave no window or exposure timed out.
    qt::FormWindow* open(ControlsForm& form) {
        host_->createWindow(form);
        host_->showWindow(form);
        auto* window = host_->windowOf(form);
        if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }
    // Looks up the widget the window made for a control and casts it to W. qobject_cast yields
    // nullptr if the widget is of another type, so a wrong W shows up as a null pointer.
    template <typename W>
    W* widget(ControlsForm& form, const platform::Control& control) {
        return qobject_cast<W*>(host_->windowOf(form)->widgetOf(control));
    }

private slots:
    // Starts the dialog script before the host exists, so message, input and file dialogs answer
    // from the script instead of waiting for a user.
    void init() {
        qt::DialogScript::start();
        host_ = std::make_unique<qt::QtHost>();
    }
    // Destroys every window while the host still exists, then drops the host, then the forms, so
    // forms outlive their windows. Stopping the script last pairs with the start in init.
    void cleanup() {
        for (auto& form : forms_) host_->destroyWindow(*form);
        host_.reset();
        forms_.clear();
        qt::DialogScript::stop();
    }

    void widgetsStandAtTheirDesignPlaces() {
        ControlsForm& form = newForm();
        auto* window = open(form);
        // At 15 twips per pixel, 9000/15 = 600 and 6000/15 = 400.
        QCOMPARE(window->size(), QSize(600, 400));  // 9000 x 6000 twips
        QCOMPARE(window->windowTitle(), QStringLiteral("Controls"));

        // Each rectangle divides by 15: the button's {0, 0, 1500, 300} becomes (0, 0, 100, 20),
        // and the combo's height of 315 becomes 21.
        QCOMPARE(widget<QPushButton>(form, form.button)->geometry(), QRect(0, 0, 100, 20));
        QCOMPARE(widget<QLineEdit>(form, form.text)->geometry(), QRect(0, 30, 100, 20));
        QCOMPARE(widget<QComboBox>(form, form.combo)->geometry(), QRect(100, 30, 200, 21));
        // Inside a frame, places count from the frame.
        auto* check = widget<QCheckBox>(form, form.check);
        // The check box is a child of the group box, and its {150, 300} becomes (10, 20) from the
        // group box's corner, not from the window's.
        QCOMPARE(check->parentWidget(), widget<QGroupBox>(form, form.frame));
        QCOMPARE(check->geometry(), QRect(10, 20, 100, 20));
        QCOMPARE(widget<QGroupBox>(form, form.frame)->title(), QStringLiteral("Group"));
        // Later controls lie over earlier ones.
        QCOMPARE(window->childAt(5, 5), widget<QPushButton>(form, form.cover));
        QCOMPARE(window->childAt(60, 5), widget<QPushButton>(form, form.button));
        // The toolbar's buttons stand in its second row; the status bar's
        // first and last panels have their design widths.
        auto* toolbar = widget<qt::ToolbarWidget>(form, form.toolbar);
        // The toolbar's top is 900 twips, or 60 pixels; the check requires the Back button's top
        // to sit at least 16 pixels below that.
        QWidget* back = toolbar->bar()->widgetForAction(toolbar->action(QStringLiteral("Back")));
        QVERIFY(back && back->isVisible());
        QCOMPARE(back->mapTo(window, QPoint(0, 0)).y() >= 60 + 16, true);
        auto* status = widget<qt::StatusBarWidget>(form, form.status);
        // The status bar's {0, 5745, 9000, 255} gives (0, 383, 600, 17), so it ends at the
        // window's bottom edge of 400.
        QCOMPARE(status->geometry(), QRect(0, 383, 600, 17));
        QCOMPARE(status->panel(0)->geometry(), QRect(0, 0, 67, 17));
        // The last panel is pinned to the right edge, so its left is 600 - 96 = 504.
        QCOMPARE(status->panel(3)->geometry(), QRect(600 - 96, 0, 96, 17));
        // The middle panels share what is left, and panel 1 ends before panel 2 begins.
        QVERIFY(status->panel(1)->geometry().right() < status->panel(2)->geometry().left());
        // A timer has no widget.
        QCOMPARE(window->widgetOf(form.timer), nullptr);
    }

    // The comparisons below run without waiting for events, so they pass only if each setter
    // updates its widget at once.
    void widgetsFollowTheirModels() {
        ControlsForm& form = newForm();
        open(form);
        form.button.setCaption("Pressed");
        // Text that looks like markup shows as it stands.
        form.button.setToolTip("A <b>tip</b>");
        form.label.setCaption("Other <i>words</i>");
        form.text.setText("typed by code");
        form.combo.setText("http://x.org");
        form.combo.addItem("first");
        form.combo.addItem("second");
        form.check.setValue(1);
        form.option2.setValue(true);
        // The widget keeps the fractional value as it stands, while its integer value stays below
        // the maximum, so 99.9 does not show as full.
        form.progress.setValue(99.9f);
        // Model panels count from 1 while the widget's count from 0: setPanel(1) shows in panel(0)
        // and setPanel(4) in panel(3).
        form.status.setPanel(1, "Loading");
        form.status.setPanel(4, "Html Mode");
        form.button.setEnabled(false);
        form.label.setVisible(false);
        // {3000, 1500, 3000, 1500} divided by 15 gives the (200, 100, 200, 100) checked below.
        form.frame.setRect(Rect{3000, 1500, 3000, 1500});
        form.setCaption("New title");

        QCOMPARE(widget<QPushButton>(form, form.button)->text(), QStringLiteral("Pressed"));
        QCOMPARE(guitest::shownToolTip(widget<QPushButton>(form, form.button)), QStringLiteral("A <b>tip</b>"));
        QVERIFY(!widget<QPushButton>(form, form.button)->isEnabled());
        QCOMPARE(widget<QLabel>(form, form.label)->text(), QStringLiteral("Other <i>words</i>"));
        QCOMPARE(widget<QLabel>(form, form.label)->textFormat(), Qt::PlainText);
        QVERIFY(!widget<QLabel>(form, form.label)->isVisible());
        QCOMPARE(widget<QLineEdit>(form, form.text)->text(), QStringLiteral("typed by code"));
        auto* combo = widget<QComboBox>(form, form.combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("second"));
        // Filling the list leaves the text alone.
        QCOMPARE(combo->currentText(), QStringLiteral("http://x.org"));
        QVERIFY(widget<QCheckBox>(form, form.check)->isChecked());
        QVERIFY(widget<QRadioButton>(form, form.option2)->isChecked());
        auto* bar = widget<qt::ProgressBarWidget>(form, form.progress);
        QCOMPARE(bar->fractionalValue(), 99.9f);
        QVERIFY(bar->value() < bar->maximum());
        auto* status = widget<qt::StatusBarWidget>(form, form.status);
        QCOMPARE(status->panel(0)->text(), QStringLiteral("Loading"));
        QCOMPARE(status->panel(3)->text(), QStringLiteral("Html Mode"));
        QCOMPARE(widget<QGroupBox>(form, form.frame)->geometry(), QRect(200, 100, 200, 100));
        QCOMPARE(host_->windowOf(form)->windowTitle(), QStringLiteral("New title"));
    }

    // Drives real mouse and key events through the widgets, then checks the models along the way
    // and the single log of handler calls at the end.
    void userActionsReachTheModels() {
        ControlsForm& form = newForm();
        open(form);
        QTest::mouseClick(widget<QPushButton>(form, form.button), Qt::LeftButton);
        QTest::mouseClick(widget<QLabel>(form, form.label), Qt::LeftButton);

        auto* text = widget<QLineEdit>(form, form.text);
        text->setFocus();
        // end(false) moves the cursor past abc without selecting it, so typing d appends and gives
        // abcd.
        text->end(false);
        QTest::keyClicks(text, "d");
        QCOMPARE(form.text.text(), std::string("abcd"));

        auto* combo = widget<QComboBox>(form, form.combo);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "ab");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(form.combo.text(), std::string("ab"));
        QCOMPARE(combo->count(), 0);  // Enter adds nothing to the list by itself

        // The handler reads check.value() and logs 1, so the model already holds the new value
        // when onClick runs.
        QTest::mouseClick(widget<QCheckBox>(form, form.check), Qt::LeftButton, {}, QPoint(6, 10));
        QCOMPARE(form.check.value(), 1);
        // option1 has no handler, so its click leaves no log entry. Clicking option2 afterwards
        // clears option1.
        QTest::mouseClick(widget<QRadioButton>(form, form.option1), Qt::LeftButton, {}, QPoint(6, 10));
        QTest::mouseClick(widget<QRadioButton>(form, form.option2), Qt::LeftButton, {}, QPoint(6, 10));
        QVERIFY(form.option2.value());
        QVERIFY(!form.option1.value());  // one option of a frame at a time

        QTest::mouseClick(widget<qt::ToolbarWidget>(form, form.toolbar)->bar()->widgetForAction(
                              widget<qt::ToolbarWidget>(form, form.toolbar)->action(QStringLiteral("Forward"))),
                          Qt::LeftButton);
        form.progress.setVisible(true);
        // Only onMouseDown is set on the progress bar, and a right-button press also reaches it,
        // logging progress down.
        QTest::mousePress(widget<qt::ProgressBarWidget>(form, form.progress), Qt::RightButton);

        // Key entries carry character codes: d is 100, a and b are 97 and 98, and Return is 13.
        // Each key entry comes before the change it causes.
        const QStringList expected{"button",
                                   "label",
                                   "text key 100",
                                   "text change abcd",
                                   "combo key 97",
                                   "combo key 98",
                                   "combo key 13",
                                   "check 1",
                                   "option2",
                                   "toolbar Forward",
                                   "progress down"};
        QCOMPARE(form.log, expected);
    }

    // The form previews keys, so for z (122), which the text box takes, the form's entry comes
    // first. Keys 7 (55) and 8 (56), sent to the window itself and to the label, reach only the
    // form, each once.
    void keyPreviewGivesTheFormEveryKeyOnce() {
        ControlsForm& form = newForm(true);
        open(form);
        auto* text = widget<QLineEdit>(form, form.text);
        QTest::keyClick(text, 'z');
        QTest::keyClick(host_->windowOf(form), '7');
        QTest::keyClick(widget<QLabel>(form, form.label), '8');
        const QStringList expected{"form key 122", "text key 122", "text change abcz", "form key 55", "form key 56"};
        QCOMPARE(form.log, expected);
    }

    void aTimerFiresWhileEnabledWithAnInterval() {
        ControlsForm& form = newForm();
        open(form);
        QTest::qWait(100);
        QCOMPARE(form.timerFired, 0);  // an interval of 0 never fires
        // With a 20 ms interval, at least two firings must arrive within QTRY's default wait.
        // After disabling, the count must stay still for 100 ms.
        form.timer.setInterval(20);
        QTRY_VERIFY(form.timerFired >= 2);
        form.timer.setEnabled(false);
        const int fired = form.timerFired;
        QTest::qWait(100);
        QCOMPARE(form.timerFired, fired);
    }

    // Placement fields are in twips, 15 per pixel: a client area of 640 by 420 pixels reads as
    // 9600 by 6300. Width and left come from frameGeometry, which includes the window's frame.
    void resizesReportThePlacementInTwips() {
        ControlsForm& form = newForm();
        auto* window = open(form);
        QVERIFY(!form.resizes.empty());  // the first showing counts as one
        window->resize(640, 420);
        const QRect frame = window->frameGeometry();
        const auto& last = form.resizes.back();
        QCOMPARE(last.clientWidth, 640 * 15);
        QCOMPARE(last.clientHeight, 420 * 15);
        QCOMPARE(last.width, frame.width() * 15);
        QCOMPARE(last.left, frame.x() * 15);
    }

    // With sizable_ false, equal minimum and maximum sizes leave the user no room to resize.
    void aFixedFormCannotBeResized() {
        ControlsForm& form = newForm();
        form.sizable_ = false;
        auto* window = open(form);
        QCOMPARE(window->minimumSize(), window->maximumSize());
    }

    // With no program behind the form, a close removes the window from the host at once. The
    // widget itself goes later, so the QPointer is polled until it becomes null.
    void theCloseBoxAsksAndTheWindowGoesWhenDestroyed() {
        ControlsForm& form = newForm();
        QPointer<qt::FormWindow> window = open(form);
        window->close();  // without a program, the host takes the window down
        QCOMPARE(host_->windowOf(form), nullptr);
        QTRY_VERIFY(window.isNull());
        // The models no longer drive any widget.
        form.button.setCaption("after");
        form.timer.setInterval(10);
        QTest::qWait(50);
        QCOMPARE(form.timerFired, 0);
    }

    void aCloseRequestDuringAnIdleWaitIsDropped() {
        ControlsForm& form = newForm();
        QPointer<qt::FormWindow> window = open(form);
        // The close is queued with the window as context, so it runs inside idleUntil's 100 ms
        // wait; the host drops it, and the window stays the form's window.
        QTimer::singleShot(0, window, [window] { window->close(); });
        host_->idleUntil(host_->now() + std::chrono::milliseconds(100));
        QCOMPARE(host_->windowOf(form), window.data());
        window->close();  // once the wait is over, closing works again
        QCOMPARE(host_->windowOf(form), nullptr);
    }

    // Covers runs of formatted text, plain-text reads, formatting of a selection and the format
    // for text typed next, read through the editor the box wraps.
    void richTextBoxKeepsPlainTextAndFormatsRuns() {
        auto box = host_->createRichTextBox("Text2", Rect{0, 600, 6000, 3000}, true);
        QTextEdit* editor = static_cast<qt::QtRichTextBox&>(*box).editor();

        platform::CharFormat bold;
        bold.bold = true;
        bold.color = 0xFF0000;
        bold.fontName = "Courier";
        platform::CharFormat plain;
        // The two runs join into one string, and the newline in the first run splits the document
        // into two blocks.
        box->setFormattedText({{"Bold\nstill", bold}, {" plain ü", plain}});
        QCOMPARE(box->text(), std::string("Bold\nstill plain ü"));
        QCOMPARE(editor->document()->blockCount(), 2);
        QTextCursor cursor(editor->document());
        // charFormat gives the format of the character before the cursor, so after one step it
        // reads the B of Bold.
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        // Colors read as 0xRRGGBB: 0xFF0000 gives (255, 0, 0), the later 0x00FF00 gives (0, 255,
        // 0), and the back color 0x102030 gives (0x10, 0x20, 0x30).
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
        QCOMPARE(cursor.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Courier")});

        // Setting the text again drops every format.
        box->setText(box->text());
        cursor = QTextCursor(editor->document());
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
        QCOMPARE(box->text(), std::string("Bold\nstill plain ü"));

        // Selection formats apply to the selection only.
        cursor.select(QTextCursor::WordUnderCursor);
        // The cursor sits after the first character, so the word under it, and the selection the
        // box acts on, is Bold.
        editor->setTextCursor(cursor);
        box->setSelBold(true);
        box->setSelItalic(true);
        box->setSelUnderline(true);
        box->setSelStrikethru(true);
        box->setSelFontSize(20);
        box->setSelColor(0x00FF00);
        QTextCursor first(editor->document());
        first.movePosition(QTextCursor::NextCharacter);
        QVERIFY(first.charFormat().fontWeight() == QFont::Bold && first.charFormat().fontItalic() &&
                first.charFormat().fontUnderline() && first.charFormat().fontStrikeOut());
        QCOMPARE(first.charFormat().fontPointSize(), 20.0);
        QCOMPARE(first.charFormat().foreground().color(), QColor(0, 255, 0));
        QTextCursor later(editor->document());
        later.movePosition(QTextCursor::End);
        // End lies after the ü of the second run, outside the selection, so it keeps the normal
        // weight.
        QCOMPARE(later.charFormat().fontWeight(), int(QFont::Normal));

        // With nothing selected, the format is for the text typed next.
        editor->moveCursor(QTextCursor::End);
        // The bold applies only to the next insertion: the X typed at the end reads bold, while
        // the text before it keeps its format.
        box->setSelBold(true);
        editor->insertPlainText(QStringLiteral("X"));
        QTextCursor typed(editor->document());
        typed.movePosition(QTextCursor::End);
        QCOMPARE(typed.charFormat().fontWeight(), int(QFont::Bold));

        box->setBackColor(0x102030);
        QCOMPARE(editor->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    }

    // With the script running, no real box appears; each call is recorded and answered from the
    // queued answers.
    void messageAndInputBoxesAnswerFromTheScript() {
        host_->MsgBox("Site Not Allowed!", platform::vbCritical, "Blocked");
        host_->MsgBox("Plain", platform::vbOKOnly, "");
        // vbCritical is recorded as 16 and vbOKOnly as 0, and an empty title is replaced by the
        // default title.
        const std::vector<qt::DialogScript::Message> shown{{"Site Not Allowed!", 16, "Blocked"}, {"Plain", 0, "OBRE"}};
        QCOMPARE(qt::DialogScript::messages == shown, true);

        // The two queued answers serve the first two calls. The third call finds the queue empty
        // and also gets no answer, yet all three prompts are recorded with their masked flag and
        // title.
        qt::DialogScript::inputAnswers = {std::string("secret"), std::nullopt};
        QCOMPARE(host_->InputBox("Password?", "Options", true), std::optional<std::string>("secret"));
        QCOMPARE(host_->InputBox("Again?", "Options", false), std::optional<std::string>());
        QCOMPARE(host_->InputBox("Nothing left?", "", false), std::optional<std::string>());
        QCOMPARE(qt::DialogScript::inputs.size(), std::size_t{3});
        QVERIFY(qt::DialogScript::inputs[0].masked);
        QCOMPARE(qt::DialogScript::inputs[2].title, std::string("OBRE"));

        // The address is recorded in the script rather than opened.
        host_->openInDefaultBrowser("http://www.example.com/");
        QCOMPARE(qt::DialogScript::openedAddresses, std::vector<std::string>{"http://www.example.com/"});
    }

    // One dialog object keeps its last accepted values across calls. A nullopt answer or an empty
    // queue makes Show return false and leaves the values alone, as the unchanged FileName and
    // color show.
    void commonDialogsAnswerFromTheScriptAndKeepTheirValues() {
        auto cd = host_->createCommonDialog();
        qt::DialogScript::fileAnswers = {std::string("/tmp/a.txt"), std::nullopt};
        QVERIFY(cd->ShowOpen());
        QCOMPARE(cd->FileName, std::string("/tmp/a.txt"));
        QVERIFY(!cd->ShowSave());
        QCOMPARE(cd->FileName, std::string("/tmp/a.txt"));  // a cancel changes nothing

        QCOMPARE(cd->color, platform::Color{0});
        qt::DialogScript::colorAnswers = {platform::Color{0x123456}};
        QVERIFY(cd->ShowColor());
        QCOMPARE(cd->color, platform::Color{0x123456});
        QVERIFY(!cd->ShowColor());

        QCOMPARE(cd->FontSize, 8.0f);
        cd->Flags = platform::cdlCFEffects;
        // The Font answer's fields map to name, size, bold, italic, underline and strikethru, as
        // the checks below show.
        qt::DialogScript::fontAnswers = {qt::DialogScript::Font{"Serif", 14, true, false, true, false}};
        QVERIFY(cd->ShowFont());
        QCOMPARE(cd->FontName, std::string("Serif"));
        QCOMPARE(cd->FontSize, 14.0f);
        QVERIFY(cd->FontBold && !cd->FontItalic && cd->FontUnderline && !cd->FontStrikethru);
        // The font answer carries no color, so the color chosen earlier survives ShowFont.
        QCOMPARE(cd->color, platform::Color{0x123456});
        // Every Show call is recorded in order, whether accepted or cancelled.
        QCOMPARE(qt::DialogScript::dialogs, (std::vector<std::string>{"Open", "Save", "Color", "Color", "Font"}));
    }

    // Stops the script so a real modal box runs its own event loop inside exec. A quit from a
    // timer in that loop must close the box and let both loops return, with exec giving 0.
    void endingTheProgramLeavesEvenANestedMessageBox() {
        qt::DialogScript::stop();  // a real, modal message box
        bool returned = false;
        QTimer::singleShot(0, [&] {
            host_->MsgBox("Waiting", platform::vbInformation, "");
            returned = true;
        });
        QTimer::singleShot(200, [&] {
            QVERIFY(QApplication::activeModalWidget() != nullptr);
            host_->quit();
        });
        QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });  // a hang fails instead of blocking
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(returned);
        QVERIFY(host_->quitRequested());
        // Restarts the script so the stop in cleanup has one to stop.
        qt::DialogScript::start();
    }

    // A value saved under a section reads back under the same section and lands in the stored
    // settings that the helper reads.
    void theSettingsStoreKeepsValuesBySection() {
        QCOMPARE(host_->GetSetting("Settings", "Unset"), std::optional<std::string>());
        host_->SaveSetting("Settings", "MainLeft", "1200");
        QCOMPARE(host_->GetSetting("Settings", "MainLeft"), std::optional<std::string>("1200"));
        QCOMPARE(guitest::storedSetting(QStringLiteral("MainLeft")), QStringLiteral("1200"));
    }
};

// Builds main: calls initMain, creates the application and runs each private slot, with init and
// cleanup around every test.
QTEST_MAIN(ControlsTest)
#include "test_controls.moc"
