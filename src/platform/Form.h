#pragma once
// A form: one window of the program with its named controls. Behaviour lives
// in the handlers of the concrete form; the platform builds a window from the
// control list and reports load, resize and close requests.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/Control.h"

namespace obre::platform {

inline constexpr const char* kProgramTitle = "OBRE";
// The version, from the build (project(OBRE VERSION ...)).
inline constexpr const char* kProgramVersion = OBRE_VERSION;

// The window's outer position and size and its client size, in twips.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

// A point on the screen in twips.
struct Position {
    int left = 0;
    int top = 0;
    bool operator==(const Position&) const = default;
};

class Form {
public:
    Form(std::string name, std::string caption, int clientWidthTwips, int clientHeightTwips)
        : name_(std::move(name)), caption_(std::move(caption)),
          designWidth_(clientWidthTwips), designHeight_(clientHeightTwips) {}
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption) {
        if (caption == caption_) return;
        caption_ = caption;
        if (captionObserver_) captionObserver_();
    }
    void observeCaption(std::function<void()> observer) { captionObserver_ = std::move(observer); }

    // Design client size in twips.
    int designWidth() const { return designWidth_; }
    int designHeight() const { return designHeight_; }
    // The client size the window opens at, in twips: the design size unless
    // the form needs more room.
    virtual int openingWidth() const { return designWidth_; }
    virtual int openingHeight() const { return designHeight_; }
    // Where the window's outer top-left corner goes when it is first shown,
    // in twips; none: centred on the screen.
    std::optional<Position> openingPosition;
    // Whether the user may resize the window.
    virtual bool sizable() const { return false; }

    // The window covers the whole screen, without frame or title bar; off,
    // it returns to where and how it was.
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on) {
        if (on == fullScreen_) return;
        fullScreen_ = on;
        if (fullScreenObserver_) fullScreenObserver_();
    }
    void observeFullScreen(std::function<void()> observer) { fullScreenObserver_ = std::move(observer); }

    // Every control of the form, containers before what they contain.
    const std::vector<Control*>& controls() const { return controls_; }

    // A key sequence ("Ctrl+L", "Alt+Left", "F5", "Esc") that runs an action
    // anywhere in the window. Actions call the same handlers as the buttons.
    struct Shortcut {
        std::string keys;
        std::function<void()> action;
    };
    const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }

    // Kept current by the platform: before it raises Form_Resize, and when
    // the window moves.
    Placement placement;

    // Events. Form_Load runs the form's start-up when it is loaded;
    // Form_Resize follows every change of size; Form_Unload runs the form's
    // shutdown steps when the user closes it.
    virtual void Form_Load() {}
    virtual void Form_Resize() {}
    virtual void Form_Unload() {}
    // Asked before the user's close request goes any further: false keeps
    // the form open.
    virtual bool Form_QueryUnload() { return true; }
    // A key typed while the form is active and no control takes it.
    virtual void Form_KeyPress(int /*keyAscii*/) {}
    // Whether the form wants Form_KeyPress for every key first.
    virtual bool keyPreview() const { return false; }
    // Whether the form's window stays above the window it was shown from.
    virtual bool staysAboveItsOpener() const { return false; }

protected:
    void addShortcut(std::string keys, std::function<void()> action) {
        shortcuts_.push_back({std::move(keys), std::move(action)});
    }

    template <typename C>
    C& add(C& control) {
        controls_.push_back(&control);
        return control;
    }
    // Several controls, in drawing order: later ones lie over earlier ones.
    void add(std::initializer_list<Control*> controls) { controls_.insert(controls_.end(), controls); }

private:
    std::string name_;
    std::string caption_;
    int designWidth_;
    int designHeight_;
    std::vector<Control*> controls_;
    std::vector<Shortcut> shortcuts_;
    std::function<void()> captionObserver_;
    bool fullScreen_ = false;
    std::function<void()> fullScreenObserver_;
};

}  // namespace obre::platform
