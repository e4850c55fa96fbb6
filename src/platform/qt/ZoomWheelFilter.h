#pragma once
// Ctrl+wheel over a page view goes to its window's zoom, not the engine's.
// The wheel turns over the page's own surface, which the view makes anew
// with each page process (and which a page made before its view, as the
// warm-up page, brings from elsewhere), so the program's events are watched.
// One filter for the program, installed before any window: a filter
// installed while an event passes the program's filters has that event pass
// the earlier ones again.
#include <QObject>

namespace obre::qt {

class ZoomWheelFilter : public QObject {
    Q_OBJECT
public:
    ZoomWheelFilter();
    ~ZoomWheelFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace obre::qt
