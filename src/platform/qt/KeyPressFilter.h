#pragma once
// Turns the key presses that reach a widget into KeyPress events with their
// character code (Enter 13, Backspace 8, Escape 27), as a form's controls
// expect them.
#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;

namespace obre::qt {

// The character code a key press types; nothing for keys that type none
// (arrows, function keys, modifiers alone).
std::optional<int> keyAscii(const QKeyEvent& event);

class KeyPressFilter : public QObject {
    Q_OBJECT
public:
    // The handler returns true to swallow the key.
    using Handler = std::function<bool(int keyAscii, QKeyEvent& event)>;
    KeyPressFilter(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};

}  // namespace obre::qt
