/*
 * Turns focus-in and focus-out events of the watched widget into calls of the stored callback.
 */
#include "platform/qt/FocusFilter.h"

#include <QFocusEvent>

namespace obre::qt {

bool FocusFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        onFocus_(true);
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) onFocus_(false);
    }
    // The event still goes on to the widget; the filter only watches.
    return QObject::eventFilter(watched, event);
}

}  // namespace obre::qt
