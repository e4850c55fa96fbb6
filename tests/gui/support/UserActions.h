#pragma once
// What a person does with a window's widgets: presses a button they can see,
// retypes a box, reads the file a program wrote.
#include <QAbstractButton>
#include <QByteArray>
#include <QLineEdit>
#include <QString>

namespace obre::guitest {

// Clicks a button with the mouse; false (with a warning saying why) when a
// person could not: no such button, or it is hidden or disabled.
bool click(QAbstractButton* button);

// Selects all the text of a box and types the new text over it.
void retype(QLineEdit* edit, const QString& text);

// What a widget's tool tip shows a person: its text as drawn, markup read.
QString shownToolTip(const QWidget* widget);

// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& contents);

}  // namespace obre::guitest
