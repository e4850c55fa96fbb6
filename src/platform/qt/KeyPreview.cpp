/*
 * An application-wide filter that calls the handler once for each key press in one window and
 * never swallows a key; a press travelling from a child to its ancestors is recognised by its same
 * event pointer.
 */
#include "platform/qt/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/KeyPressFilter.h"

namespace obre::qt {

KeyPreview::KeyPreview(QWidget* window, std::function<void(int)> handler, QObject* parent)
    : QObject(parent), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        // The press before it has gone its whole way.
        lastEvent_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != window_) return false;
    // Example: a press a line edit ignored reaches its parent as the same event; that parent is an
    // ancestor of the last receiver, so it is skipped.
    const bool travelling = event == lastEvent_ && lastReceiver_ && receiver != lastReceiver_ &&
                            receiver->isAncestorOf(lastReceiver_);
    // Updated even for a travelling press, so the next ancestor compares with its child.
    lastEvent_ = event;
    lastReceiver_ = receiver;
    if (travelling) return false;
    if (const auto key = keyAscii(static_cast<QKeyEvent&>(*event))) handler_(*key);
    return false;
}

}  // namespace obre::qt
