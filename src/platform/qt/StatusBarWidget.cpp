/*
 * Builds a row of sunken label panels from a panel count and optional widths in twips, then fills
 * them with text on request. Panels are created in order, so panel(i) is the i-th label from the
 * left. setPanelTexts sets each panel's text and tooltip to the same plain text.
 */
#include "platform/qt/StatusBarWidget.h"

#include <QHBoxLayout>

#include "platform/qt/PlainText.h"
#include "platform/qt/QtText.h"

namespace obre::qt {

namespace {
// Used only when no width is given for a panel: the first of several panels gets this width and
// the last gets kLastPanelTwips.
constexpr int kFirstPanelTwips = 1000;
constexpr int kLastPanelTwips = 1440;
}  // namespace

StatusBarWidget::StatusBarWidget(int panelCount, const std::vector<int>& widthsTwips, QWidget* parent)
    : QFrame(parent) {
    QFont font(QStringLiteral("Lucida Sans"));
    font.setPointSizeF(8.25);
    setFont(font);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // An example with 3 panels and widths {500}: panel 0 is 500 twips wide, panel 1 has no width
    // and is in the middle, so it stretches, and panel 2 falls back to 1440 twips.
    for (int i = 0; i < panelCount; ++i) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_.push_back(label);
        if (static_cast<std::size_t>(i) < widthsTwips.size()) {
            const int width = widthsTwips[static_cast<std::size_t>(i)];
            if (width > 0) {
                label->setFixedWidth(toPixels(width));
                layout->addWidget(label);
            } else if (width == platform::StatusBar::kPanelFitsText) {
                label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
                layout->addWidget(label);
            } else {
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                layout->addWidget(label, 1);
            }
        } else if (i == 0 && panelCount > 1) {
            label->setFixedWidth(toPixels(kFirstPanelTwips));
            layout->addWidget(label);
        } else if (i == panelCount - 1 && panelCount > 1) {
            label->setFixedWidth(toPixels(kLastPanelTwips));
            layout->addWidget(label);
        } else {
            // Long texts are cut rather than widening the bar.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            layout->addWidget(label, 1);
        }
    }
}

void StatusBarWidget::setPanelTexts(const QStringList& texts) {
    // Extra texts are ignored, and panels beyond the end of texts keep their old text.
    for (int i = 0; i < panelCount() && i < texts.size(); ++i) {
        setPlainText(*panel(i), texts[i]);
        setPlainToolTip(*panel(i), texts[i]);
    }
}

}  // namespace obre::qt
