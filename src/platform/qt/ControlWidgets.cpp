#include "platform/qt/ControlWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/qt/ClickFilter.h"
#include "platform/qt/FocusFilter.h"
#include "platform/qt/KeyPressFilter.h"
#include "platform/qt/ProgressBarWidget.h"
#include "platform/qt/QtRichTextBox.h"
#include "platform/qt/PlainText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWebBrowser.h"
#include "platform/qt/StatusBarWidget.h"
#include "platform/qt/ToolbarWidget.h"

namespace obre::qt {

using platform::Property;

namespace {

// What a screen reader calls the control: its caption, else the name given
// for that purpose, else its own name.
QString accessibleNameOf(const platform::Control& control) {
    if (const auto* c = dynamic_cast<const platform::CaptionControl*>(&control); c && !c->caption().empty()) {
        return qs(c->caption());
    }
    return qs(control.accessibleName.empty() ? control.name() : control.accessibleName);
}

void focusAndSelect(QWidget& widget) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(&widget);
    if (auto* box = qobject_cast<QComboBox*>(&widget)) edit = box->lineEdit();
    (edit ? static_cast<QWidget*>(edit) : &widget)->setFocus(Qt::ShortcutFocusReason);
    if (edit) edit->selectAll();
}

// Placement, visibility, enabled state, tool tip, accessible name and focus,
// common to every widget; the rest of the control's properties go to `update`.
template <typename W>
W* bind(platform::Control& control, W* widget, std::function<void(W&, Property)> update = {}) {
    QPointer<W> guarded(widget);
    const auto apply = [&control, guarded, update](Property p) {
        if (!guarded) return;
        switch (p) {
        case Property::Visible: guarded->setVisible(control.visible()); break;
        case Property::Enabled: guarded->setEnabled(control.enabled()); break;
        case Property::Geometry: guarded->setGeometry(toPixels(control.rect())); break;
        case Property::ToolTip: setPlainToolTip(*guarded, qs(control.toolTip())); break;
        case Property::Focus: focusAndSelect(*guarded); break;
        default:
            if (p == Property::Caption) guarded->setAccessibleName(accessibleNameOf(control));
            if (update) update(*guarded, p);
        }
    };
    widget->setObjectName(qs(control.name()));
    widget->setAccessibleName(accessibleNameOf(control));
    for (Property p : {Property::Geometry, Property::Enabled, Property::Visible, Property::ToolTip}) apply(p);
    control.observe(apply);
    return widget;
}

// Key presses of an edit box go to the control; Enter is the control's alone.
void forwardKeys(platform::TextBox& box, QWidget* edit, QObject* bindings) {
    edit->installEventFilter(new KeyPressFilter(
        [&box](int key, QKeyEvent&) {
            box.keyPress(key);
            return key == 13;
        },
        bindings));
}

// The box tells its control when it has the keyboard focus, so that the
// program knows when the person is typing in it.
void trackFocus(platform::TextBox& box, QWidget* edit, QObject* bindings) {
    edit->installEventFilter(new FocusFilter([&box](bool focused) { box.setFocused(focused); }, bindings));
}

// A small padlock, closed or open, for a theme without the icon.
QIcon drawnLock(bool closed) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = closed ? QColor(0x2e, 0x7d, 0x32) : QColor(0x8a, 0x8a, 0x8a);
    painter.setPen(QPen(colour, 2));
    // The shackle; an open lock has it lifted off one side.
    if (closed) {
        painter.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
        painter.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
        painter.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
    } else {
        painter.drawArc(QRectF(8.5, 0.5, 7, 9), 0, 180 * 16);
        painter.drawLine(QPointF(8.5, 5), QPointF(8.5, 8));
    }
    painter.fillRect(QRectF(2, 8, 12, 7), colour);
    return QIcon(pixmap);
}

// The box's sign at the start of its edit line: an icon whose tool tip and
// accessible name give the text; the line's accessible description says it
// too, so a screen reader reads it with the box.
void showBadge(const platform::TextBox& c, QLineEdit& edit) {
    const QString property = QStringLiteral("obreBadge");
    delete edit.findChild<QAction*>(property);
    const auto& badge = c.badge();
    edit.setAccessibleDescription(qs(badge.text));
    if (badge.icon.empty()) return;
    const bool closed = badge.icon == "security-high";
    auto* action = new QAction(QIcon::fromTheme(qs(badge.icon), drawnLock(closed)), qs(badge.text), &edit);
    action->setObjectName(property);
    action->setToolTip(plainToolTip(qs(badge.text)));
    edit.addAction(action, QLineEdit::LeadingPosition);
}

QWidget* createButton(platform::Button& c, QWidget* parent, QObject* bindings) {
    auto* w = new QPushButton(qs(c.caption()), parent);
    w->setAutoDefault(false);
    QObject::connect(w, &QPushButton::clicked, bindings, [&c] { c.click(); });
    return bind<QPushButton>(c, w, [&c](QPushButton& b, Property p) {
        if (p == Property::Caption) b.setText(qs(c.caption()));
    });
}

QWidget* createLabel(platform::Label& c, QWidget* parent, QObject* bindings) {
    auto* w = new QLabel(parent);
    setPlainText(*w, qs(c.caption()));
    w->installEventFilter(new ClickFilter([&c] { c.click(); }, bindings));
    w->setWordWrap(true);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return bind<QLabel>(c, w, [&c](QLabel& l, Property p) {
        if (p == Property::Caption) setPlainText(l, qs(c.caption()));
    });
}

QWidget* createFrame(platform::Frame& c, QWidget* parent, QObject* bindings) {
    auto* w = new QGroupBox(qs(c.caption()), parent);
    // A frame is opaque: what it covers is neither seen nor clicked.
    w->setAutoFillBackground(true);
    w->installEventFilter(new ClickFilter([&c] { c.click(); }, bindings));
    return bind<QGroupBox>(c, w, [&c](QGroupBox& g, Property p) {
        if (p == Property::Caption) g.setTitle(qs(c.caption()));
    });
}

QWidget* createCheckBox(platform::CheckBox& c, QWidget* parent, QObject* bindings) {
    auto* w = new QCheckBox(qs(c.caption()), parent);
    w->setChecked(c.value() != 0);
    QObject::connect(w, &QCheckBox::clicked, bindings, [&c] { c.userClick(); });
    return bind<QCheckBox>(c, w, [&c](QCheckBox& b, Property p) {
        if (p == Property::Caption) b.setText(qs(c.caption()));
        if (p == Property::Value) b.setChecked(c.value() != 0);
    });
}

QWidget* createOptionButton(platform::OptionButton& c, QWidget* parent, QObject* bindings) {
    auto* w = new QRadioButton(qs(c.caption()), parent);
    w->setChecked(c.value());
    // Selecting one option of a container deselects the others.
    QObject::connect(w, &QRadioButton::toggled, bindings, [&c](bool on) {
        if (c.value() != on) c.setValue(on);
    });
    QObject::connect(w, &QRadioButton::clicked, bindings, [&c] { c.userClick(); });
    return bind<QRadioButton>(c, w, [&c](QRadioButton& b, Property p) {
        if (p == Property::Caption) b.setText(qs(c.caption()));
        if (p == Property::Value) b.setChecked(c.value());
    });
}

QWidget* createTextBox(platform::TextBox& c, QWidget* parent, QObject* bindings) {
    auto* w = new QLineEdit(qs(c.text()), parent);
    if (c.passwordChar) w->setEchoMode(QLineEdit::Password);
    QObject::connect(w, &QLineEdit::textEdited, bindings, [&c](const QString& text) { c.userEdit(utf8(text)); });
    forwardKeys(c, w, bindings);
    trackFocus(c, w, bindings);
    return bind<QLineEdit>(c, w, [&c](QLineEdit& e, Property p) {
        if (p == Property::Text && e.text() != qs(c.text())) e.setText(qs(c.text()));
        if (p == Property::Badge) showBadge(c, e);
    });
}

void showItems(platform::ComboBox& c, QComboBox& box) {
    const QSignalBlocker blocker(&box);
    box.clear();
    for (const auto& item : c.items()) box.addItem(qs(item));
    // Filling the list must not change the text.
    box.setEditText(qs(c.text()));
}

QWidget* createComboBox(platform::ComboBox& c, QWidget* parent, QObject* bindings) {
    auto* w = new QComboBox(parent);
    w->setEditable(true);
    w->setInsertPolicy(QComboBox::NoInsert);
    w->setCompleter(nullptr);
    w->setMaxVisibleItems(20);
    showItems(c, *w);
    QObject::connect(w->lineEdit(), &QLineEdit::textEdited, bindings,
                     [&c](const QString& text) { c.userEdit(utf8(text)); });
    QObject::connect(w, &QComboBox::textActivated, bindings, [&c](const QString& text) { c.userEdit(utf8(text)); });
    // Typed keys reach the box, which hands them to its edit line by a direct
    // call that no filter on the line sees; keys sent to the line itself
    // never pass the box. Watching both sees each key once.
    forwardKeys(c, w, bindings);
    forwardKeys(c, w->lineEdit(), bindings);
    // The box itself holds the focus; its edit line is its focus proxy.
    trackFocus(c, w, bindings);
    bind<QComboBox>(c, w, [&c](QComboBox& box, Property p) {
        if (p == Property::Items) showItems(c, box);
        if (p == Property::Text && box.currentText() != qs(c.text())) box.setEditText(qs(c.text()));
        if (p == Property::Badge && box.lineEdit()) showBadge(c, *box.lineEdit());
    });
    // The edit line is where the typing goes; a screen reader names it as the box.
    w->lineEdit()->setAccessibleName(w->accessibleName());
    return w;
}

void showItems(platform::ListBox& c, QListWidget& list) {
    const QSignalBlocker blocker(&list);
    // The lines change in place, so a screen reader and the selection keep
    // their place while a download moves on.
    const auto& items = c.items();
    while (list.count() > static_cast<int>(items.size())) delete list.takeItem(list.count() - 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString text = qs(items[i]);
        if (static_cast<int>(i) < list.count()) {
            if (list.item(static_cast<int>(i))->text() != text) list.item(static_cast<int>(i))->setText(text);
        } else {
            list.addItem(text);
        }
    }
    list.setCurrentRow(c.listIndex());
}

QWidget* createListBox(platform::ListBox& c, QWidget* parent, QObject* bindings) {
    auto* w = new QListWidget(parent);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    showItems(c, *w);
    QObject::connect(w, &QListWidget::currentRowChanged, bindings, [&c](int row) { c.userSelects(row); });
    return bind<QListWidget>(c, w, [&c](QListWidget& list, Property p) {
        if (p == Property::Items) showItems(c, list);
        if (p == Property::ListIndex && list.currentRow() != c.listIndex()) {
            const QSignalBlocker blocker(&list);
            list.setCurrentRow(c.listIndex());
        }
    });
}

QWidget* createProgressBar(platform::ProgressBar& c, QWidget* parent) {
    auto* w = new ProgressBarWidget(parent);
    w->setFractionalMaximum(c.max());
    w->setFractionalValue(c.value());
    w->onMouseDown = [&c] { c.mouseDown(); };
    return bind<ProgressBarWidget>(c, w, [&c](ProgressBarWidget& bar, Property p) {
        if (p == Property::Max) {
            bar.setFractionalMaximum(c.max());
            bar.setFractionalValue(c.value());
        }
        if (p == Property::Value) bar.setFractionalValue(c.value());
    });
}

QStringList panelTexts(const platform::StatusBar& c) {
    QStringList texts;
    for (std::size_t i = 1; i <= c.panelCount(); ++i) texts << qs(c.panel(i));
    return texts;
}

void showPanels(const platform::StatusBar& c, StatusBarWidget& bar) {
    bar.setPanelTexts(panelTexts(c));
    for (std::size_t i = 1; i <= c.panelCount(); ++i) bar.setPanelVisible(static_cast<int>(i - 1), c.panelVisible(i));
}

QWidget* createStatusBar(platform::StatusBar& c, QWidget* parent) {
    auto* w = new StatusBarWidget(static_cast<int>(c.panelCount()), c.panelWidths, parent);
    showPanels(c, *w);
    return bind<StatusBarWidget>(c, w, [&c](StatusBarWidget& bar, Property p) {
        if (p == Property::Panels) showPanels(c, bar);
    });
}

QWidget* createToolbar(platform::Toolbar& c, QWidget* parent, QObject* bindings) {
    QStringList keys;
    for (const auto& key : c.keys()) keys << qs(key);
    auto* w = new ToolbarWidget(keys, parent);
    for (const auto& [key, tip] : c.buttonToolTips) {
        if (QAction* action = w->action(qs(key))) action->setToolTip(plainToolTip(qs(tip)));
    }
    QObject::connect(w, &ToolbarWidget::buttonClicked, bindings,
                     [&c](const QString& key) { c.buttonClick(utf8(key)); });
    return bind<ToolbarWidget>(c, w);
}

void createTimer(platform::Timer& c, QObject* bindings) {
    auto* timer = new QTimer(bindings);
    timer->setObjectName(qs(c.name()));
    QPointer<QTimer> guarded(timer);
    const auto apply = [&c, guarded](Property) {
        if (!guarded) return;
        // An interval of 0 never fires.
        if (c.enabled() && c.interval() > 0) {
            if (guarded->interval() != c.interval() || !guarded->isActive()) guarded->start(c.interval());
        } else {
            guarded->stop();
        }
    };
    QObject::connect(timer, &QTimer::timeout, bindings, [&c] { c.fire(); });
    apply(Property::Enabled);
    c.observe(apply);
}

// Gives the widget that takes the keyboard focus for another (the web view's
// page surface, made anew with each page process) the other's name, since a
// screen reader meets it first.
class FocusProxyName : public QObject {
public:
    using QObject::QObject;

    static void apply(QWidget& widget) {
        if (QWidget* proxy = widget.focusProxy()) proxy->setAccessibleName(widget.accessibleName());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) apply(*static_cast<QWidget*>(watched));
        return false;
    }
};

QWidget* adopt(platform::Control& c, QWidget* w, QWidget* parent, QObject* bindings) {
    w->setParent(parent);
    bind<QWidget>(c, w);
    FocusProxyName::apply(*w);
    w->installEventFilter(new FocusProxyName(bindings));
    return w;
}

}  // namespace

QWidget* createControlWidget(platform::Control& control, QWidget* parent, QObject* bindings) {
    // Most derived kinds first.
    if (auto* c = dynamic_cast<platform::ComboBox*>(&control)) return createComboBox(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::TextBox*>(&control)) return createTextBox(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::CheckBox*>(&control)) return createCheckBox(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::OptionButton*>(&control)) return createOptionButton(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::Button*>(&control)) return createButton(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::Label*>(&control)) return createLabel(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::Frame*>(&control)) return createFrame(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::ProgressBar*>(&control)) return createProgressBar(*c, parent);
    if (auto* c = dynamic_cast<platform::ListBox*>(&control)) return createListBox(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::StatusBar*>(&control)) return createStatusBar(*c, parent);
    if (auto* c = dynamic_cast<platform::Toolbar*>(&control)) return createToolbar(*c, parent, bindings);
    if (auto* c = dynamic_cast<platform::Timer*>(&control)) {
        createTimer(*c, bindings);
        return nullptr;
    }
    if (auto* c = dynamic_cast<QtWebBrowser*>(&control); c && c->view()) return adopt(*c, c->view(), parent, bindings);
    if (auto* c = dynamic_cast<QtRichTextBox*>(&control); c && c->editor()) {
        return adopt(*c, c->editor(), parent, bindings);
    }
    // A control of a kind this platform does not know keeps its place.
    return bind<QWidget>(control, new QWidget(parent));
}

}  // namespace obre::qt
