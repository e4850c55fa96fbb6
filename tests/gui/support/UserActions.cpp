/*
 * Drives widgets the way a person would, through QTest's mouse and key events, and reads and
 * writes whole files for tests to check; each helper stands alone and keeps no state.
 */
#include "support/UserActions.h"

#include <QFile>
#include <QTextDocument>
#include <QtTest>

namespace obre::guitest {

bool click(QAbstractButton* button) {
    if (!button) {
        qWarning("click: no such button");
        return false;
    }
    if (!button->isVisible() || !button->isEnabled()) {
        qWarning("click: \"%s\" is %s", qPrintable(button->text()), button->isVisible() ? "disabled" : "hidden");
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void retype(QLineEdit* edit, const QString& text) {
    // Ctrl+A selects the whole text first, so the new text replaces it rather than being appended;
    // an empty text is cleared with Delete, since typing nothing would leave the selection in
    // place.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(contents);
}

QString shownToolTip(const QWidget* widget) {
    const QString tip = widget->toolTip();
    // Plain text comes back unchanged; only text Qt takes for rich text is parsed, so a tip of
    // "<b>Open</b>" is returned as "Open".
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

}  // namespace obre::guitest
