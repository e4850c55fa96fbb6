#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QWindow>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <vector>

#include "platform/qt/ControlWidgets.h"
#include "platform/qt/KeyPressFilter.h"
#include "platform/qt/KeyPreview.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ToolbarWidget.h"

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
    form.observeFullScreen([this] { showFullScreenState(); });

    const QSize client(toPixels(form.openingWidth()), toPixels(form.openingHeight()));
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
    // A window that shows a page draws through OpenGL. Said before the
    // window is made, it is made that way once; otherwise the page's first
    // drawing makes the window again, and the window manager takes the new
    // one for a window of its own (another window gets the keyboard and
    // comes to the front). A hidden OpenGL widget says it, where there is
    // OpenGL to draw with.
    const QOpenGLContext* openGL = QOpenGLContext::globalShareContext();
    if (openGL && openGL->isValid() && findChild<QWebEngineView*>()) (new QOpenGLWidget(this))->hide();
    setReadingTabOrder();
    if (form_->keyPreview()) new KeyPreview(this, [this](int key) { form_->Form_KeyPress(key); }, bindings_);
    for (const auto& shortcut : form_->shortcuts()) {
        auto* key = new QShortcut(QKeySequence(qs(shortcut.keys)), this);
        key->setContext(Qt::WindowShortcut);
        // Queued, so that an action that closes the window runs after the
        // key event is done with it.
        connect(key, &QShortcut::activated, bindings_, shortcut.action, Qt::QueuedConnection);
    }
}

void FormWindow::setReadingTabOrder() {
    // Each widget at the top-left corner of its control's design rectangle
    // in the window; a toolbar's buttons at the start of their row.
    struct Stop {
        int top;
        int left;
        int height;
        QWidget* widget;
    };
    std::vector<Stop> stops;
    for (const platform::Control* control : form_->controls()) {
        QWidget* widget = widgetOf(*control);
        if (!widget) continue;
        platform::Rect r = control->rect();
        for (const platform::Control* c = control->container(); c; c = c->container()) {
            r.left += c->rect().left;
            r.top += c->rect().top;
        }
        if (auto* toolbar = qobject_cast<ToolbarWidget*>(widget)) {
            int order = 0;
            for (QWidget* button : toolbar->buttons()) {
                stops.push_back({r.top + ToolbarWidget::kButtonRowTwips, r.left + order++, r.height, button});
            }
            continue;
        }
        stops.push_back({r.top, r.left, r.height, widget});
    }
    // Rows from top to bottom: a control belongs to the row of the first
    // control above it when it starts above that one's middle. Each row
    // from left to right.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    for (auto row = stops.begin(); row != stops.end();) {
        const int middle = row->top + row->height / 2;
        const auto end = std::find_if(row, stops.end(), [middle](const Stop& s) { return s.top >= middle; });
        std::stable_sort(row, end, [](const Stop& a, const Stop& b) { return a.left < b.left; });
        row = end == row ? row + 1 : end;
    }
    // Widgets that take no focus stay in the chain; Tab passes them by.
    for (std::size_t i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1].widget, stops[i].widget);
}

QWidget* FormWindow::widgetOf(const platform::Control& control) const {
    const auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

void FormWindow::placeAtOpening() {
    QPoint corner;
    if (const auto& at = form_->openingPosition) {
        corner = QPoint(toPixels(at->left), toPixels(at->top));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred = frameGeometry();
        centred.moveCenter(screen->availableGeometry().center());
        corner = centred.topLeft();
    } else {
        return;
    }
    if (frameGeometry().topLeft() != corner) move(corner);
}

void FormWindow::keepAbove(QWidget* opener) {
    if (opener == this) return;
    // A window stays above another as a dialog of it (the window manager
    // reads its transient parent only for a dialog's window).
    if (windowType() != Qt::Dialog) {
        const bool shown = isVisible();
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        if (shown) show();
    }
    winId();  // the native window, to tell the window manager
    if (QWindow* own = windowHandle()) own->setTransientParent(opener ? opener->window()->windowHandle() : nullptr);
}

void FormWindow::showForm(bool activate) {
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    const bool opening = !placed_;
    placed_ = true;
    if (opening) placeAtOpening();
    if (isMinimized()) showNormal();
    show();
    // The frame is known once the window is shown: its corner goes where
    // it was meant to. The form knows the place at once, since a window
    // opened next steps on from it.
    if (opening) {
        placeAtOpening();
        updatePlacement();
    }
    if (!activate) return;
    raise();
    activateWindow();
}

void FormWindow::detach() {
    if (!bindings_) return;
    for (platform::Control* control : form_->controls()) control->observe({});
    form_->observeCaption({});
    form_->observeFullScreen({});
    for (QTimer* timer : bindings_->findChildren<QTimer*>()) timer->stop();
    // Later: the form may be detaching from inside one of these bindings
    // (a key handler that unloads its own form).
    bindings_->deleteLater();
    bindings_ = nullptr;
    closeRequested_ = {};
}

void FormWindow::showFullScreenState() {
    if (form_->fullScreen() == isFullScreen()) return;
    if (form_->fullScreen()) {
        maximizedBeforeFullScreen_ = isMaximized();
        showFullScreen();
    } else if (maximizedBeforeFullScreen_) {
        showMaximized();
    } else {
        showNormal();
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The program decides what closing means (asking the form first); the
    // window only tells.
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

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible()) updatePlacement();
}

void FormWindow::updatePlacement() {
    if (!bindings_) return;
    const QRect frame = frameGeometry();
    form_->placement = {toTwips(frame.x()), toTwips(frame.y()), toTwips(frame.width()), toTwips(frame.height()),
                        toTwips(width()), toTwips(height())};
}

void FormWindow::reportResize() {
    if (!bindings_) return;
    updatePlacement();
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
