#include "platform/qt/PlainText.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace obre::qt {

void setPlainText(QLabel& label, const QString& text) {
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
}

void makePlain(QMessageBox& box) { box.setTextFormat(Qt::PlainText); }

void makePlain(QInputDialog& dialog) {
    // Its label is its own; the prompt is set on it as given.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

QString plainToolTip(const QString& text) {
    if (text.isEmpty()) return text;
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void setPlainToolTip(QWidget& widget, const QString& text) { widget.setToolTip(plainToolTip(text)); }

}  // namespace obre::qt
