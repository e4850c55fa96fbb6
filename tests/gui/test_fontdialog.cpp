// The font dialog of the dialog component on the real platform: what it
// offers, each control named for a screen reader and reached with Tab, and
// what a person's choice gives back to the component.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "platform/qt/DialogScript.h"
#include "platform/qt/FontDialog.h"
#include "platform/qt/QtCommonDialog.h"
#include "support/GuiProgram.h"
#include "support/UserActions.h"

using namespace obre;

namespace {

// Screen and printer fonts with effects: the flags under which the dialog shows the colour box and
// the underline and strikeout boxes.
constexpr int kFontDialogFlags = platform::cdlCFScreenFonts | platform::cdlCFPrinterFonts | platform::cdlCFEffects;

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // A widget without an accessible interface gives an empty name.
    return face ? face->text(QAccessible::Name) : QString();
}

// Runs `act` on the font dialog as soon as it is shown; a dialog that `act`
// leaves open is cancelled, so that the test never blocks.
void whenShown(const std::function<void(qt::FontDialog&)>& act, bool* shown) {
    *shown = false;
    // A zero-time timer fires only once the event loop runs, that is inside ShowFont's modal loop,
    // so whenShown must be called before ShowFont.
    QTimer::singleShot(0, [act, shown] {
        // When no font dialog is the active modal widget, act never runs and shown stays false,
        // which the tests check.
        auto* dialog = dynamic_cast<qt::FontDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog)) return;
        *shown = true;
        act(*dialog);
        // Closing a dialog that act left open lets ShowFont return instead of waiting for a
        // person.
        if (dialog->isVisible()) dialog->reject();
    });
}

template <typename T>
T* child(qt::FontDialog& dialog, const char* name) {
    // Controls are found by object name; a missing one gives null, and each test returns early on
    // null.
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

QPushButton* button(qt::FontDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    // Gives null when the dialog has no button box or the box lacks that button.
    return box ? box->button(which) : nullptr;
}

}  // namespace

class FontDialogTest : public QObject {
    Q_OBJECT

private slots:
    static void initMain() { guitest::isolateUserFolders(); }

    void init() { qt::DialogScript::stop(); }

    void theChosenFontColourAndEffectsComeBack() {
        qt::QtCommonDialog cd;
        cd.Flags = kFontDialogFlags;
        cd.DialogTitle = "Choose a font";
        cd.color = 0x123456;  // not one of the list
        cd.FontSize = 12;
        QString title, colourShown, sizeShown;
        bool shown = false;
        // The lambda writes into these locals by reference; they are read only after ShowFont has
        // returned.
        whenShown([&](qt::FontDialog& d) {
            title = d.windowTitle();
            auto* colour = child<QComboBox>(d, "colour");
            auto* style = child<QComboBox>(d, "style");
            auto* size = child<QComboBox>(d, "size");
            // A missing control returns at once; the dialog is then rejected, ShowFont returns
            // false and the first check fails.
            if (!colour || !style || !size) return;
            colourShown = colour->currentText();
            sizeShown = size->currentText();
            colour->setCurrentIndex(colour->findText(QStringLiteral("Red")));
            style->setCurrentIndex(style->findText(QStringLiteral("Bold Italic")));
            guitest::click(child<QCheckBox>(d, "underline"));
            guitest::click(child<QCheckBox>(d, "strikeout"));
            // A size need not be whole: typing 14.5 gives FontSize 14.5.
            guitest::retype(size->lineEdit(), QStringLiteral("14.5"));
            // OK makes ShowFont return true; each choice is checked only after that.
            guitest::click(button(d, QDialogButtonBox::Ok));
        }, &shown);
        QVERIFY(cd.ShowFont());
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("Choose a font"));
        QCOMPARE(colourShown, QStringLiteral("Custom"));
        QCOMPARE(sizeShown, QStringLiteral("12"));
        QCOMPARE(cd.color, platform::Color{0xFF0000});
        QVERIFY(cd.FontUnderline);
        QVERIFY(cd.FontStrikethru);
        // The single style entry "Bold Italic" sets both Bold and Italic.
        QVERIFY(cd.FontBold && cd.FontItalic);
        QCOMPARE(cd.FontSize, 14.5f);
        QVERIFY(!cd.FontName.empty());
    }

    void theColourShownIsKeptWhenLeftAlone_data() {
        QTest::addColumn<uint>("shownWith");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("entries");
        // The list has 16 colours; a colour outside it adds one "Custom" entry, as in the third
        // row with 17.
        QTest::newRow("a colour of the list") << 0x008000u << "Green" << 16;
        QTest::newRow("black") << 0x000000u << "Black" << 16;
        QTest::newRow("any other") << 0xABCDEFu << "Custom" << 17;
    }
    void theColourShownIsKeptWhenLeftAlone() {
        QFETCH(uint, shownWith);
        QFETCH(QString, entry);
        QFETCH(int, entries);
        qt::QtCommonDialog cd;
        cd.Flags = kFontDialogFlags;
        cd.color = shownWith;
        QString current;
        int count = 0;
        bool shown = false;
        whenShown([&](qt::FontDialog& d) {
            auto* colour = child<QComboBox>(d, "colour");
            if (!colour) return;
            current = colour->currentText();
            count = colour->count();
            guitest::click(button(d, QDialogButtonBox::Ok));
        }, &shown);
        QVERIFY(cd.ShowFont());
        QVERIFY(shown);
        QCOMPARE(current, entry);
        QCOMPARE(count, entries);
        // Leaving the box alone gives back exactly the colour the dialog was shown with, a custom
        // one included.
        QCOMPARE(cd.color, platform::Color{shownWith});
    }

    void everyControlIsNamedAndReachedWithTab() {
        qt::QtCommonDialog cd;
        cd.Flags = kFontDialogFlags;
        QStringList reached;
        QStringList names;
        bool shown = false;
        // The walk starts from whatever has the focus once the dialog is shown.
        whenShown([&](qt::FontDialog&) {
            QWidget* start = QApplication::focusWidget();
            if (!start) return;
            for (QWidget* w = start;;) {
                // Controls with no object name, the OK and Cancel buttons, are recorded by their
                // accessible name.
                reached << (w->objectName().isEmpty() ? accessibleName(w) : w->objectName());
                // A combo box tells its value as its name and is named by its label.
                names << (qobject_cast<QComboBox*>(w) ? w->accessibleName() : accessibleName(w));
                QTest::keyClick(w, Qt::Key_Tab);
                w = QApplication::focusWidget();
                // The Tab chain is a cycle, so the walk ends back at the start; losing the focus
                // or more than 20 steps also ends it, so a broken chain cannot loop for ever.
                if (!w || w == start || reached.size() > 20) break;
            }
            // Escape cancels the dialog, so ShowFont returns false below.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }, &shown);
        QVERIFY(!cd.ShowFont());
        QVERIFY(shown);
        // The Tab order: the three font boxes, then the two effects and the colour, then the
        // buttons.
        QCOMPARE(reached, (QStringList{"family", "style", "size", "strikeout", "underline", "colour", "OK", "Cancel"}));
        QCOMPARE(names, (QStringList{"Font", "Font style", "Size", "Strikeout", "Underline", "Colour", "OK", "Cancel"}));
    }

    void withoutTheEffectsFlagNoEffectsAndNoColour() {
        qt::QtCommonDialog cd;
        cd.Flags = platform::cdlCFScreenFonts;
        cd.color = 0x000080;
        cd.FontUnderline = true;
        bool effectsVisible = true;
        bool shown = false;
        whenShown([&](qt::FontDialog& d) {
            auto* colour = child<QComboBox>(d, "colour");
            auto* underline = child<QCheckBox>(d, "underline");
            if (!colour || !underline) return;
            // Either control being visible counts as effects shown.
            effectsVisible = colour->isVisible() || underline->isVisible();
            guitest::click(button(d, QDialogButtonBox::Ok));
        }, &shown);
        QVERIFY(cd.ShowFont());
        QVERIFY(shown);
        QVERIFY(!effectsVisible);
        // Colour and underline are hidden, not reset: OK gives back the values the dialog was
        // shown with.
        QCOMPARE(cd.color, platform::Color{0x000080});
        QVERIFY(cd.FontUnderline);
    }

    void cancelChangesNothing() {
        qt::QtCommonDialog cd;
        cd.Flags = kFontDialogFlags;
        cd.color = 0x00FF00;
        cd.FontName = "Serif";
        cd.FontSize = 20;
        bool shown = false;
        whenShown([&](qt::FontDialog& d) {
            auto* colour = child<QComboBox>(d, "colour");
            if (colour) colour->setCurrentIndex(colour->findText(QStringLiteral("Red")));
            guitest::click(child<QCheckBox>(d, "underline"));
            guitest::click(button(d, QDialogButtonBox::Cancel));
        }, &shown);
        // Cancel makes ShowFont return false and leaves every field as set before, even after red
        // and underline were chosen in the dialog.
        QVERIFY(!cd.ShowFont());
        QVERIFY(shown);
        QCOMPARE(cd.color, platform::Color{0x00FF00});
        QCOMPARE(cd.FontName, std::string("Serif"));
        QCOMPARE(cd.FontSize, 20.0f);
        QVERIFY(!cd.FontUnderline);
    }

    // A size box that holds no size cannot be chosen.
    void okWaitsForASize() {
        qt::QtCommonDialog cd;
        cd.Flags = kFontDialogFlags;
        bool okEnabled = true;
        bool shown = false;
        whenShown([&](qt::FontDialog& d) {
            auto* size = child<QComboBox>(d, "size");
            if (!size) return;
            guitest::retype(size->lineEdit(), QString());
            // The size box is empty here, so OK must be disabled.
            okEnabled = button(d, QDialogButtonBox::Ok)->isEnabled();
            guitest::retype(size->lineEdit(), QStringLiteral("9"));
            // Typing 9 enables OK again, and the size comes back as 9.
            guitest::click(button(d, QDialogButtonBox::Ok));
        }, &shown);
        QVERIFY(cd.ShowFont());
        QVERIFY(shown);
        QVERIFY(!okEnabled);
        QCOMPARE(cd.FontSize, 9.0f);
    }
};

QTEST_MAIN(FontDialogTest)
#include "test_fontdialog.moc"
