#include "platform/qt/ToolbarWidget.h"

#include <QAction>

#include "platform/qt/QtText.h"

namespace obre::qt {

namespace {
constexpr int kSecondRowTwips = 240;
}

ToolbarWidget::ToolbarWidget(const QStringList& keys, QWidget* parent) : QWidget(parent), bar_(new QToolBar(this)) {
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const QString& key : keys) {
        QAction* action = bar_->addAction(key);
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
    }
}

QAction* ToolbarWidget::action(const QString& key) const { return bar_->findChild<QAction*>(key); }

void ToolbarWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = toPixels(kSecondRowTwips);
    bar_->setGeometry(0, top, width(), qMax(0, height() - top));
}

}  // namespace obre::qt
