#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "platform/qt/ControlWidgets.h"
#include "platform/qt/KeyPressFilter.h"
#include "platform/qt/KeyPreview.h"
#include "platform/qt/QtText.h"

namespace obre::qt {

FormWindow::FormWindow(platform::Form& form, std::function<void(platform::Form&)> closeRequested)
    : form_(&form), closeRequested_(std::move(closeRequested)), bindings_(new QObject(this)) {
    setObjectName(qs(form.name()));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    // The forms are designed for an 8-point interface font.
    QFont designFont = font();
    designFont.setPointSizeF(8.25);
    setFont(designFont);

    setWindowTitle(qs(form.caption()));
    form.observeCaption([this] { setWindowTitle(qs(form_->caption())); });

    const QSize client(toPixels(form.designWidth()), toPixels(form.designHeight()));
    if (form.sizable()) {
        resize(client);
    } else {
        setFixedSize(client);
    }
    buildControls();
}

FormWindow::~FormWindow() { detach(); }

void FormWindow::buildControls() {
    for (platform::Control* control : form_->controls()) {
        QWidget* parent = this;
        if (const auto it = widgets_.find(control->container()); it != widgets_.end() && it->second) parent = it->second;
        QWidget* widget = createControlWidget(*control, parent, bindings_);
        if (!widget) continue;
        // Later controls lie over earlier ones.
        widget->raise();
        widgets_[control] = widget;
    }
    if (form_->keyPreview()) new KeyPreview(this, [this](int key) { form_->Form_KeyPress(key); }, bindings_);
    for (const auto& shortcut : form_->shortcuts()) {
        auto* key = new QShortcut(QKeySequence(qs(shortcut.keys)), this);
        key->setContext(Qt::WindowShortcut);
        // Queued, so that an action that closes the window runs after the
        // key event is done with it.
        connect(key, &QShortcut::activated, bindings_, shortcut.action, Qt::QueuedConnection);
    }
}

QWidget* FormWindow::widgetOf(const platform::Control& control) const {
    const auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

void FormWindow::showForm() {
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect centred = rect();
            centred.moveCenter(screen->availableGeometry().center());
            move(centred.topLeft());
        }
    }
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void FormWindow::detach() {
    if (!bindings_) return;
    for (platform::Control* control : form_->controls()) control->observe({});
    form_->observeCaption({});
    for (QTimer* timer : bindings_->findChildren<QTimer*>()) timer->stop();
    // Later: the form may be detaching from inside one of these bindings
    // (a key handler that unloads its own form).
    bindings_->deleteLater();
    bindings_ = nullptr;
    closeRequested_ = {};
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides what closing means; the window only asks.
    event->ignore();
    if (closeRequested_) closeRequested_(*form_);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) reportResize();
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) reportResize();
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible()) reportResize();
}

void FormWindow::reportResize() {
    if (!bindings_) return;
    const QRect frame = frameGeometry();
    form_->placement = {toTwips(frame.x()), toTwips(frame.y()), toTwips(frame.width()), toTwips(frame.height()),
                        toTwips(width()), toTwips(height())};
    form_->Form_Resize();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // A key no control took; a form with key preview has seen it already.
    if (const auto key = keyAscii(*event); key && bindings_ && !form_->keyPreview()) {
        form_->Form_KeyPress(*key);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace obre::qt
