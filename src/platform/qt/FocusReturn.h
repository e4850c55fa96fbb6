#pragma once
// Held while a modal box or dialog is open: when it closes, the keyboard
// focus goes back to the widget that had it before, in its window.
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace obre::qt {

class FocusReturn {
public:
    FocusReturn() : widget_(QApplication::focusWidget()) {}
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn() {
        // A widget that went, or was hidden, meanwhile has nothing to get back.
        if (!widget_ || !widget_->isVisible()) return;
        widget_->window()->activateWindow();
        widget_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> widget_;
};

}  // namespace obre::qt
