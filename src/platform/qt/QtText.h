/*
 * Holds the inline helpers that every Qt-side file uses to move text, sizes and colours between
 * the core and Qt.
 */
#pragma once
// Conversions between the core's types (UTF-8 text, twips, 0xRRGGBB colours)
// and Qt's.
#include <QColor>
#include <QRect>
#include <QString>
#include <QtMath>
#include <string>

#include "platform/Control.h"
#include "platform/FormattedText.h"

namespace obre::qt {

// Both directions use UTF-8, as fromStdString and toStdString do.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline std::string utf8(const QString& text) { return text.toStdString(); }

// Rounds to the nearest pixel; toTwips multiplies exactly, so converting pixels to twips and back
// gives the same pixel count.
inline int toPixels(int twips) { return qRound(static_cast<double>(twips) / platform::kTwipsPerPixel); }
inline int toTwips(int pixels) { return pixels * platform::kTwipsPerPixel; }
inline QRect toPixels(const platform::Rect& r) {
    return {toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height)};
}

// Only the low 24 bits are kept, so a high byte in the core colour is ignored; going the other
// way, fromQColor drops the alpha channel.
inline QColor toQColor(platform::Color c) { return QColor::fromRgb(static_cast<QRgb>(c & 0xFFFFFFu)); }
inline platform::Color fromQColor(const QColor& c) { return static_cast<platform::Color>(c.rgb() & 0xFFFFFFu); }

}  // namespace obre::qt
