#pragma once
// The font dialog of the dialog component: font, style and size, and with
// the effects underline, strike-through and a colour from a named list.
// Every control is named for a screen reader and reached with Tab.
#include <QDialog>
#include <QFont>

#include "platform/FormattedText.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QGroupBox;
class QLabel;

namespace obre::qt {

class FontDialog : public QDialog {
public:
    // Shown with `font` (its family, point size, bold, italic, underline and
    // strike-out) and, when `effects`, with `color` chosen in the colour list:
    // one of the named colours, else an entry "Custom" that holds it.
    FontDialog(const QFont& font, platform::Color color, bool effects, QWidget* parent = nullptr);

    QString family() const;
    float pointSize() const;  // 0 while the size box holds no size
    bool bold() const;
    bool italic() const;
    bool underline() const;
    bool strikeOut() const;
    platform::Color color() const;

private:
    void updateSample();

    QFontComboBox* family_;
    QComboBox* style_;
    QComboBox* size_;
    QGroupBox* effects_;
    QCheckBox* strikeOut_;
    QCheckBox* underline_;
    QComboBox* color_;
    QLabel* sample_;
    QDialogButtonBox* buttons_;
    bool effects_on_;
};

}  // namespace obre::qt
