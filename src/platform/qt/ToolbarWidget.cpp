/*
 * Puts a fixed, text-only QToolBar inside the widget, with one action per key. Each action's
 * object name is its key, so action() can find it again. A click is reported as buttonClicked with
 * that key. On every resize the bar is moved below the first kButtonRowTwips of the strip.
 */
#include "platform/qt/ToolbarWidget.h"

#include <QAction>

#include "platform/qt/QtText.h"

namespace obre::qt {

ToolbarWidget::ToolbarWidget(const QStringList& keys, QWidget* parent) : QWidget(parent), bar_(new QToolBar(this)) {
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const QString& key : keys) {
        QAction* action = bar_->addAction(key);
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
        // Reached with Tab like every other button of the window, not only
        // with the mouse.
        if (QWidget* button = bar_->widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
    }
}

QList<QWidget*> ToolbarWidget::buttons() const {
    QList<QWidget*> list;
    // Actions that have no button widget are left out of the list.
    for (QAction* action : bar_->actions()) {
        if (QWidget* button = bar_->widgetForAction(action)) list << button;
    }
    return list;
}

// This works only because the constructor set each action's object name to its key. It returns
// null for a key that was never added.
QAction* ToolbarWidget::action(const QString& key) const { return bar_->findChild<QAction*>(key); }

void ToolbarWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = toPixels(kButtonRowTwips);
    // If the strip is shorter than the offset, qMax clamps the bar's height to zero instead of
    // letting it go negative.
    bar_->setGeometry(0, top, width(), qMax(0, height() - top));
}

}  // namespace obre::qt
