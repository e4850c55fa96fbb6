#pragma once
// Reports whether an edit box holds the keyboard focus of its window. Losing
// the focus to another window or to the box's own drop-down list does not
// count: the box still has it when the person comes back.
#include <QObject>
#include <functional>

namespace obre::qt {

class FocusFilter : public QObject {
    Q_OBJECT
public:
    FocusFilter(std::function<void(bool focused)> onFocus, QObject* parent)
        : QObject(parent), onFocus_(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(bool)> onFocus_;
};

}  // namespace obre::qt
