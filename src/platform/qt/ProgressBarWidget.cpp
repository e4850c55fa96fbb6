/*
 * Keeps fractional values as integer steps, 100 per unit: a value of 99.9 becomes 9990.
 */
#include "platform/qt/ProgressBarWidget.h"

#include <QtMath>

namespace obre::qt {

ProgressBarWidget::ProgressBarWidget(QWidget* parent) : QProgressBar(parent) {
    setMinimum(0);
    setTextVisible(false);
}

void ProgressBarWidget::setFractionalMaximum(float max) { setMaximum(qRound(max * kScale)); }

void ProgressBarWidget::setFractionalValue(float value) {
    // Clamped, so a value out of range shows a full or empty bar.
    setValue(qBound(minimum(), qRound(value * kScale), maximum()));
}

void ProgressBarWidget::mousePressEvent(QMouseEvent* event) {
    QProgressBar::mousePressEvent(event);
    if (onMouseDown) onMouseDown();
}

}  // namespace obre::qt
