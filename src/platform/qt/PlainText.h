#pragma once
// Text from outside the program (a page's title, a site's realm, a host, a
// file name, a reason, a page's alert, an address) is shown as it stands in
// every box, label and tool tip: Qt would read text that looks like markup
// as markup, and a site could then draw its own images and headings inside
// the program's boxes. Every widget here that shows text takes it through
// these, so that no new box can forget it.
#include <QString>

class QInputDialog;
class QLabel;
class QMessageBox;
class QWidget;

namespace obre::qt {

// Where the widget has the setting: plain text.
void setPlainText(QLabel& label, const QString& text);
void makePlain(QMessageBox& box);
void makePlain(QInputDialog& dialog);

// Tool tips have no such setting: the text escaped, in a paragraph that
// keeps its spaces and line breaks.
QString plainToolTip(const QString& text);
void setPlainToolTip(QWidget& widget, const QString& text);

}  // namespace obre::qt
