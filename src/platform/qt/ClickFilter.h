#pragma once
// Reports a click (left button pressed and released over the widget) on a
// widget that has no clicked signal of its own, such as a label or a frame.
#include <QObject>
#include <functional>

namespace obre::qt {

class ClickFilter : public QObject {
    Q_OBJECT
public:
    ClickFilter(std::function<void()> onClick, QObject* parent) : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onClick_;
};

}  // namespace obre::qt
