/*
 * Counts a left-button release inside the watched widget's rectangle as a click and calls the
 * stored callback; every event still passes on unfiltered.
 */
#include "platform/qt/ClickFilter.h"

#include <QMouseEvent>
#include <QWidget>

namespace obre::qt {

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (mouse.button() == Qt::LeftButton && static_cast<QWidget*>(watched)->rect().contains(mouse.position().toPoint())) {
            onClick_();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace obre::qt
