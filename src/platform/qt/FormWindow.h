#pragma once
// The window of a form: built from the form's controls at their design
// places, it reports the form's window events (resize, keys, close request).
#include <QPointer>
#include <QWidget>
#include <functional>
#include <unordered_map>

#include "platform/Form.h"

namespace obre::qt {

class FormWindow : public QWidget {
    Q_OBJECT
public:
    // closeRequested runs when the user closes the window; the window stays
    // until whoever owns it destroys it.
    FormWindow(platform::Form& form, std::function<void(platform::Form&)> closeRequested);
    ~FormWindow() override;

    platform::Form& form() const { return *form_; }
    // The widget that shows a control (nullptr for one without a widget).
    QWidget* widgetOf(const platform::Control& control) const;

    // Shows the window; the first time at the form's opening position, or
    // centred on the screen.
    // Keeps the window above that one (its transient parent), or above none.
    void keepAbove(QWidget* opener);
    // Shows the window, raised and with the keyboard unless activate is false.
    void showForm(bool activate = true);
    // Stops observing the form: no event reaches it any more.
    void detach();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    // Tab goes through the controls in reading order: by rows from top to
    // bottom, each row from left to right.
    void setReadingTabOrder();
    void reportResize();
    void updatePlacement();
    // Moves the outer window to its opening position, or centres it.
    void placeAtOpening();
    // Covers the screen, or returns to the state before, as the form says.
    void showFullScreenState();

    platform::Form* form_;
    std::function<void(platform::Form&)> closeRequested_;
    // Owns every connection between widgets and the form's controls.
    QPointer<QObject> bindings_;
    std::unordered_map<const platform::Control*, QWidget*> widgets_;
    bool placed_ = false;
    bool maximizedBeforeFullScreen_ = false;
};

}  // namespace obre::qt
