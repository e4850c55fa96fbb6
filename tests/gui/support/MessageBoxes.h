#pragma once
// Message boxes in a GUI test: those the dialog script answered, and real
// ones, read and answered with their OK button as a person would.
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

namespace obre::guitest {

struct ShownMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// The boxes the dialog script answered so far, each as "text | style | title".
QStringList scriptedMessages();

// The real boxes shown while `action` ran, in order; the dialog script is
// off meanwhile. A program that has ended has stopped every event loop of
// the test process, so no box can be shown after that.
QList<ShownMessageBox> messageBoxesShownBy(const std::function<void()>& action);
// The same, with each box left open for holdMs before it is answered, as a
// person who takes a while to read it.
QList<ShownMessageBox> messageBoxesShownBy(const std::function<void()>& action, int holdMs);

}  // namespace obre::guitest
