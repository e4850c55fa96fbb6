/*
 * Maps each key press to a character code and hands it to the handler, whose answer decides
 * whether the press is swallowed; other events pass on.
 */
#include "platform/qt/KeyPressFilter.h"

#include <QKeyEvent>

namespace obre::qt {

std::optional<int> keyAscii(const QKeyEvent& event) {
    // Return and keypad Enter both give 13, whatever text they carry.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return 13;
    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    // Only the first UTF-16 unit counts.
    return static_cast<int>(text.at(0).unicode());
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& keyEvent = static_cast<QKeyEvent&>(*event);
        if (const auto key = keyAscii(keyEvent)) return handler_(*key, keyEvent);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace obre::qt
