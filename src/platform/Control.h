#pragma once
// Simple controls as small observable models. Handlers read and write their
// properties; the platform observes them to update its widgets and writes user
// edits back. Events reach the form through the on... callbacks, which the
// form sets to its handlers in its constructor.
#include <functional>
#include <string>
#include <vector>

namespace obre::platform {

// A design rectangle in twips, relative to the control's container.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int kTwipsPerPixel = 15;

enum class Property {
    Visible, Enabled, Caption, Text, Items, Value, Max, Panels, Interval, Geometry, ToolTip, Focus, Badge, ListIndex
};

class Control {
public:
    Control(std::string name, Rect design, bool visible = true, Control* container = nullptr)
        : name_(std::move(name)), rect_(design), visible_(visible), container_(container) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }
    Control* container() const { return container_; }

    bool visible() const { return visible_; }
    void setVisible(bool v) { set(visible_, v, Property::Visible); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { set(enabled_, v, Property::Enabled); }

    const Rect& rect() const { return rect_; }
    void setWidth(int twips) { set(rect_.width, twips, Property::Geometry); }
    void setHeight(int twips) { set(rect_.height, twips, Property::Geometry); }
    void setRect(const Rect& r) {
        if (r.left == rect_.left && r.top == rect_.top && r.width == rect_.width && r.height == rect_.height) return;
        rect_ = r;
        notify(Property::Geometry);
    }

    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(const std::string& t) { set(toolTip_, t, Property::ToolTip); }

    // What a screen reader calls a control that has no caption of its own.
    std::string accessibleName;

    // Puts the keyboard focus on the control and selects its text.
    void focusAndSelect() { notify(Property::Focus); }

    // One observer: the platform widget that shows this control.
    void observe(std::function<void(Property)> observer) { observer_ = std::move(observer); }

protected:
    template <typename T>
    void set(T& field, const T& value, Property p) {
        if (field == value) return;
        field = value;
        notify(p);
    }
    void notify(Property p) {
        if (observer_) observer_(p);
    }

private:
    std::string name_;
    Rect rect_;
    bool visible_;
    bool enabled_ = true;
    std::string toolTip_;
    Control* container_;
    std::function<void(Property)> observer_;
};

// A control with a caption: push button, label, frame, check box, option button.
class CaptionControl : public Control {
public:
    CaptionControl(std::string name, std::string caption, Rect design, bool visible = true,
                   Control* container = nullptr)
        : Control(std::move(name), design, visible, container), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c) { set(caption_, c, Property::Caption); }
    std::function<void()> onClick;
    void click() {
        if (onClick) onClick();
    }

private:
    std::string caption_;
};

class Button : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
};

class Label : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
};

class Frame : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
};

// A check box: value 0 (unchecked) or 1 (checked). A click toggles the value
// first, then runs the handler, as a person's click does.
class CheckBox : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
    int value() const { return value_; }
    void setValue(int v) { set(value_, v, Property::Value); }
    void userClick() {
        setValue(value_ ? 0 : 1);
        click();
    }

private:
    int value_ = 0;
};

// An option button: selecting it by a click runs the handler.
class OptionButton : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
    bool value() const { return value_; }
    void setValue(bool v) { set(value_, v, Property::Value); }
    void userClick() {
        setValue(true);
        click();
    }

private:
    bool value_ = false;
};

class TextBox : public Control {
public:
    TextBox(std::string name, std::string text, Rect design, bool visible = true, Control* container = nullptr)
        : Control(std::move(name), design, visible, container), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    // The program sets the text: it is no longer the user's edit.
    void setText(const std::string& t) {
        userEdited_ = false;
        assign(t);
    }
    // The user edits the text (typing, choosing from the list); the platform
    // reports it. The text stays the user's until the program sets it or
    // takes the edit over.
    void userEdit(const std::string& t) {
        userEdited_ = true;
        assign(t);
    }
    bool userEdited() const { return userEdited_; }
    void takeUserEdit() { userEdited_ = false; }

    // Whether the box has the keyboard focus of its window; kept by the platform.
    bool focused() const { return focused_; }
    void setFocused(bool f) { focused_ = f; }
    // The user is typing in the box: it has the focus and holds their edit.
    bool beingEdited() const { return focused_ && userEdited_; }
    // Shows every character as this one ('*'); 0 shows the text.
    char passwordChar = 0;

    // A sign at the start of the box: an icon (a theme icon name) and the
    // text that its tool tip and a screen reader give. No icon: no sign.
    struct Badge {
        std::string icon;
        std::string text;
        bool operator==(const Badge&) const = default;
    };
    const Badge& badge() const { return badge_; }
    void setBadge(const Badge& b) { set(badge_, b, Property::Badge); }

    std::function<void(int keyAscii)> onKeyPress;
    std::function<void()> onChange;
    void keyPress(int keyAscii) {
        if (onKeyPress) onKeyPress(keyAscii);
    }

private:
    void assign(const std::string& t) {
        if (t == text_) return;
        text_ = t;
        notify(Property::Text);
        if (onChange) onChange();
    }

    std::string text_;
    bool userEdited_ = false;
    bool focused_ = false;
    Badge badge_;
};

// A drop-down combo: an editable text and a list of items.
class ComboBox : public TextBox {
public:
    using TextBox::TextBox;
    const std::vector<std::string>& items() const { return items_; }
    void addItem(const std::string& item) {
        items_.push_back(item);
        notify(Property::Items);
    }

private:
    std::vector<std::string> items_;
};

class ProgressBar : public Control {
public:
    ProgressBar(std::string name, float max, Rect design, bool visible = true, Control* container = nullptr)
        : Control(std::move(name), design, visible, container), max_(max) {}
    float max() const { return max_; }
    void setMax(float m) { set(max_, m, Property::Max); }
    float value() const { return value_; }
    void setValue(float v) { set(value_, v, Property::Value); }

    std::function<void()> onMouseDown;
    void mouseDown() {
        if (onMouseDown) onMouseDown();
    }

private:
    float max_;
    float value_ = 0;
};

// A status bar with panels addressed from 1.
class StatusBar : public Control {
public:
    StatusBar(std::string name, std::vector<std::string> panels, Rect design)
        : Control(std::move(name), design), panels_(std::move(panels)), shown_(panels_.size(), true) {}
    std::size_t panelCount() const { return panels_.size(); }
    const std::string& panel(std::size_t index) const { return panels_.at(index - 1); }
    void setPanel(std::size_t index, const std::string& text) {
        if (index < 1 || index > panels_.size() || panels_[index - 1] == text) return;
        panels_[index - 1] = text;
        notify(Property::Panels);
    }
    // A hidden panel takes no room in the bar.
    bool panelVisible(std::size_t index) const { return shown_.at(index - 1); }
    void setPanelVisible(std::size_t index, bool visible) {
        if (index < 1 || index > shown_.size() || shown_[index - 1] == visible) return;
        shown_[index - 1] = visible;
        notify(Property::Panels);
    }
    // Width of each panel in twips; 0 shares the room the others leave;
    // kPanelFitsText is as wide as the panel's text. None given: the first
    // and the last panels have widths of their own.
    std::vector<int> panelWidths;
    static constexpr int kPanelFitsText = -1;

private:
    std::vector<std::string> panels_;
    std::vector<bool> shown_;
};

// A toolbar whose buttons are known by their key; a click delivers the key.
class Toolbar : public Control {
public:
    Toolbar(std::string name, std::vector<std::string> keys, Rect design)
        : Control(std::move(name), design), keys_(std::move(keys)) {}
    const std::vector<std::string>& keys() const { return keys_; }
    // Tool tips of the buttons, by key.
    std::vector<std::pair<std::string, std::string>> buttonToolTips;
    std::function<void(const std::string& key)> onButtonClick;
    void buttonClick(const std::string& key) {
        if (onButtonClick) onButtonClick(key);
    }

private:
    std::vector<std::string> keys_;
};

// A timer: fires onTimer every interval milliseconds while enabled; an
// interval of 0 never fires.
// A list of lines, one of which the user may select.
class ListBox : public Control {
public:
    using Control::Control;
    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items) {
        if (items == items_) return;
        items_ = std::move(items);
        if (listIndex_ >= static_cast<int>(items_.size())) listIndex_ = -1;
        notify(Property::Items);
    }
    // The selected line, from 0; -1 while none is.
    int listIndex() const { return listIndex_; }
    void setListIndex(int index) { set(listIndex_, index, Property::ListIndex); }
    // The user selects a line; the platform reports it.
    void userSelects(int index) {
        listIndex_ = index;
        if (onClick) onClick();
    }
    std::function<void()> onClick;

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

class Timer : public Control {
public:
    Timer(std::string name, int intervalMs) : Control(std::move(name), {}, false), interval_(intervalMs) {}
    int interval() const { return interval_; }
    void setInterval(int ms) { set(interval_, ms, Property::Interval); }
    std::function<void()> onTimer;
    void fire() {
        if (onTimer) onTimer();
    }

private:
    int interval_;
};

}  // namespace obre::platform
