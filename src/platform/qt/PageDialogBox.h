#pragma once
// A page's own dialog (alert, confirm, prompt) over its browser window. It is
// not modal: Qt drops the close request of a window that a modal box blocks,
// and a page showing one dialog after another could then hold its window for
// good. It runs an event loop of its own until it is answered or closed.
#include <QDialog>

#include "platform/Host.h"

class QCheckBox;
class QLineEdit;

namespace obre::qt {

class PageDialogBox : public QDialog {
    Q_OBJECT
public:
    PageDialogBox(QWidget* window, const QString& title, const platform::PageDialog& dialog, bool offerToStop);

    // Shows the box and waits for the answer (Cancel when it is closed).
    platform::Host::PageDialogResult run();

private:
    QLineEdit* text_ = nullptr;
    QCheckBox* stop_ = nullptr;
};

}  // namespace obre::qt
