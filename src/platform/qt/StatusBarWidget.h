#pragma once
// A status bar of sunken text panels. The first and last panels have fixed
// widths; the panels between share the rest.
#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <vector>

namespace obre::qt {

class StatusBarWidget : public QFrame {
    Q_OBJECT
public:
    StatusBarWidget(int panelCount, QWidget* parent);

    void setPanelTexts(const QStringList& texts);
    QLabel* panel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }  // from 0
    int panelCount() const { return static_cast<int>(panels_.size()); }

private:
    std::vector<QLabel*> panels_;
};

}  // namespace obre::qt
