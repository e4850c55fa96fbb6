#pragma once
// A status bar of sunken text panels, each of its own width or sharing the
// room the others leave; without widths given, the first and last panels
// have fixed widths and the panels between share the rest.
#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <vector>

namespace obre::qt {

class StatusBarWidget : public QFrame {
    Q_OBJECT
public:
    // widthsTwips: one per panel, 0 sharing the rest; or none.
    StatusBarWidget(int panelCount, const std::vector<int>& widthsTwips, QWidget* parent);

    void setPanelTexts(const QStringList& texts);
    void setPanelVisible(int index, bool visible) { panel(index)->setVisible(visible); }
    QLabel* panel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }  // from 0
    int panelCount() const { return static_cast<int>(panels_.size()); }

private:
    std::vector<QLabel*> panels_;
};

}  // namespace obre::qt
