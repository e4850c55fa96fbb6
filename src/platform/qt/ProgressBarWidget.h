#pragma once
// A progress bar with a fractional value (99.9 of 100 shows as such) that
// reports a mouse button pressed on it.
#include <QProgressBar>
#include <functional>

namespace obre::qt {

class ProgressBarWidget : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBarWidget(QWidget* parent);

    void setFractionalMaximum(float max);
    void setFractionalValue(float value);
    float fractionalValue() const { return static_cast<float>(value()) / kScale; }

    std::function<void()> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Integer steps per unit of the model's value.
    static constexpr int kScale = 100;
};

}  // namespace obre::qt
