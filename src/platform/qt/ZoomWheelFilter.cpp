/*
 * Installs itself as a program-wide event filter for its whole life and sends each Ctrl+wheel over
 * a widget to the browser window's zoom.
 */
#include "platform/qt/ZoomWheelFilter.h"

#include <QApplication>
#include <QWheelEvent>

#include "platform/qt/QtWebBrowser.h"

namespace obre::qt {

ZoomWheelFilter::ZoomWheelFilter() { qApp->installEventFilter(this); }

ZoomWheelFilter::~ZoomWheelFilter() { qApp->removeEventFilter(this); }

bool ZoomWheelFilter::eventFilter(QObject* watched, QEvent* event) {
    // The type first: this sees every event of the program.
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto& wheel = static_cast<QWheelEvent&>(*event);
    if (!(wheel.modifiers() & Qt::ControlModifier)) return false;
    // Only the vertical step goes on; when zoomByWheel answers true the event is consumed and the
    // engine never sees it.
    return QtWebBrowser::zoomByWheel(static_cast<QWidget&>(*watched), wheel.angleDelta().y());
}

}  // namespace obre::qt
