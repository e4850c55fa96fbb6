#pragma once
// A form's key preview: every key typed anywhere in its window reaches the
// form once, before the control that has the focus gets it.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace obre::qt {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // Watches the whole application for keys typed in `window`.
    KeyPreview(QWidget* window, std::function<void(int keyAscii)> handler, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(int)> handler_;
    // A key that a child ignored travels on to its parents as the same
    // event; it is previewed only at its first receiver. The key's release
    // ends its travel.
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

}  // namespace obre::qt
