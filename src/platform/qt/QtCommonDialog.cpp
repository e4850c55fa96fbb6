/*
 * Each Show method either takes the next scripted answer, recording which dialog was asked for, or
 * shows the matching dialog over the active window. On OK it writes the choice back into the
 * component's properties and returns true; on Cancel it leaves them as they were and returns
 * false. For fonts, scripted and real answers go through the same write-back.
 */
#include "platform/qt/QtCommonDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QStringList>

#include <stdexcept>

#include "platform/qt/DialogScript.h"
#include "platform/qt/FocusReturn.h"
#include "platform/qt/FontDialog.h"
#include "platform/qt/QtText.h"

namespace obre::qt {

namespace {

// "Text (*.txt)|*.txt|All (*.*)|*.*" as Qt's "Text (*.txt);;All (*.*)";
// anything else lists every file.
QString toQtFilter(const std::string& filter) {
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    // A filter with no bar at all, an empty one included, gives a single part.
    if (parts.size() < 2) return QStringLiteral("All Files (*)");
    QStringList filters;
    // Parts are read as description and pattern pairs; an odd last part has no pattern and is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Several patterns such as "*.jpg;*.png" become "*.jpg *.png", as Qt separates them.
        const QString patterns = parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '));
        // A description without parentheses gets its patterns added: "Images|*.jpg;*.png" gives
        // "Images (*.jpg *.png)".
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QString titleOr(const std::string& title, const char* fallback) {
    return title.empty() ? QString::fromLatin1(fallback) : qs(title);
}

}  // namespace

bool QtCommonDialog::ShowOpen() { return showFile(false); }
bool QtCommonDialog::ShowSave() { return showFile(true); }

bool QtCommonDialog::showFile(bool save) {
    if (DialogScript::active()) {
        DialogScript::dialogs.push_back(save ? "Save" : "Open");
        const auto answer = DialogScript::take(DialogScript::fileAnswers);
        // An empty scripted answer acts as Cancel and leaves FileName unchanged.
        if (!answer) return false;
        FileName = *answer;
        return true;
    }
    const FocusReturn focusReturn;
    // The dialog is parented to whichever window is active, which may be none.
    QWidget* parent = QApplication::activeWindow();
    const QString filter = toQtFilter(Filter);
    // Whether a file may be replaced is the program's question: it names the
    // file that will change, which for a link is not the name chosen.
    const QString chosen = save ? QFileDialog::getSaveFileName(parent, titleOr(DialogTitle, "Save As"), qs(FileName),
                                                               filter, nullptr, QFileDialog::DontConfirmOverwrite)
                                : QFileDialog::getOpenFileName(parent, titleOr(DialogTitle, "Open"), qs(FileName), filter);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty()) return false;
    FileName = utf8(chosen);
    return true;
}

bool QtCommonDialog::ShowColor() {
    if (DialogScript::active()) {
        DialogScript::dialogs.push_back("Color");
        const auto answer = DialogScript::take(DialogScript::colorAnswers);
        if (!answer) return false;
        color = *answer;
        return true;
    }
    const FocusReturn focusReturn;
    const QColor chosen = QColorDialog::getColor(toQColor(color), QApplication::activeWindow(), titleOr(DialogTitle, "Color"));
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid()) return false;
    color = fromQColor(chosen);
    return true;
}

bool QtCommonDialog::ShowFont() {
    // Underline, strikethrough and colour are written back only when the cdlCFEffects flag is set.
    const bool effects = (Flags & platform::cdlCFEffects) != 0;
    DialogScript::Font choice;
    if (DialogScript::active()) {
        DialogScript::dialogs.push_back("Font");
        const auto answer = DialogScript::take(DialogScript::fontAnswers);
        if (!answer) return false;
        // A script answers only as a person could in the dialog.
        if (!platform::fontDialogCanAnswer(Flags, color, answer->underline, answer->strikethru, answer->color)) {
            throw std::logic_error("an answer the font dialog does not offer");
        }
        choice = *answer;
    } else {
        // Starts from the application font and overrides only what is set: an empty FontName, or a
        // size of zero or less, keeps the default.
        QFont initial = QApplication::font();
        if (!FontName.empty()) initial.setFamilies({qs(FontName)});
        if (FontSize > 0) initial.setPointSizeF(FontSize);
        initial.setBold(FontBold);
        initial.setItalic(FontItalic);
        initial.setUnderline(FontUnderline);
        initial.setStrikeOut(FontStrikethru);
        const FocusReturn focusReturn;
        FontDialog dialog(initial, color, effects, QApplication::activeWindow());
        dialog.setWindowTitle(titleOr(DialogTitle, "Font"));
        if (dialog.exec() != QDialog::Accepted) return false;
        choice = {utf8(dialog.family()), dialog.pointSize(), dialog.bold(), dialog.italic(),
                  dialog.underline(), dialog.strikeOut(), dialog.color()};
    }
    // Name, size, bold and italic are always taken from the choice.
    FontName = choice.name;
    FontSize = choice.size;
    FontBold = choice.bold;
    FontItalic = choice.italic;
    if (effects) {
        FontUnderline = choice.underline;
        FontStrikethru = choice.strikethru;
        // A choice with no colour keeps the current one.
        if (choice.color) color = *choice.color;
    }
    return true;
}

}  // namespace obre::qt
