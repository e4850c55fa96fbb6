#pragma once
// A toolbar strip: its buttons, one per key, sit in the strip's second row;
// the window places other controls over the strip.
#include <QToolBar>
#include <QWidget>

namespace obre::qt {

class ToolbarWidget : public QWidget {
    Q_OBJECT
public:
    // The top of the buttons' row inside the strip, in twips.
    static constexpr int kButtonRowTwips = 240;

    ToolbarWidget(const QStringList& keys, QWidget* parent);

    QToolBar* bar() const { return bar_; }
    // The action of a key's button.
    QAction* action(const QString& key) const;
    // The buttons, from left to right.
    QList<QWidget*> buttons() const;

signals:
    void buttonClicked(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolBar* bar_;
};

}  // namespace obre::qt
