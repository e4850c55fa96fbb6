#pragma once
// The text view of a browser window: which of the two views shows (the page
// or the text box), the file the text belongs to and where the text came
// from, and the actions on it: the view toggle, Open File, Save File, HTML
// Format, the colours and the font. It owns these facts alone; the rest of
// the window asks it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Control.h"
#include "platform/Host.h"
#include "settings/SettingsFile.h"
#include "textmode/TextFile.h"

namespace obre::browser {

class WindowBoxes;

class TextView {
public:
    // The controls it shows and reads: the view toggle and text tools, the
    // address box (which names the file in text mode), the status bar's
    // mode panel, the progress bar of HTML Format, and the two views.
    struct Controls {
        platform::Button& so;
        platform::Button& f;
        platform::Frame& Frame1;
        platform::Frame& Frame2;
        platform::Button& fonter;
        platform::Button& txtcolor;
        platform::Button& bkcolor;
        platform::ComboBox& Text1;
        platform::StatusBar& StatusBar1;
        platform::ProgressBar& probar;
        platform::WebBrowser& web;
        platform::RichTextBox& Text2;
    };
    // refuses: the guard's word on text on its way into the box (true keeps
    // it out, and the guard has said why). go: the window's Go command,
    // which opens what the address box names.
    using Refusal = std::function<bool(std::string_view)>;
    TextView(Controls controls, platform::Form& window, platform::Host& host, WindowBoxes& boxes, Refusal refuses,
             settings::Folder appFolder, std::function<void()> go);

    // The window starts in the page view.
    void start();
    bool pageViewShown() const { return view_ == View::Page; }
    // The window has seen a web address (its text view is a source viewer).
    bool seenWebAddress() const { return isWebPage_; }
    // The text belongs to no file yet.
    bool untitled() const { return untitledText_; }
    // The window goes to a page (the Go command): the page view shows.
    void showPage();

    // The web-address test on the address box, in its two forms: the
    // toggle is enabled, or (disabling) enabled only for a web address. A
    // web address makes the window one that has seen a web page, for good.
    void webAddressTest();
    bool webAddressTestDisabling();

    void toggle();     // `so`
    bool open();       // "Open File"; true when a file was opened
    void save();       // "Save File"
    void format();     // "HTML Format" / "Don't Format"
    void backColour();
    void textColour();
    void font();
    // New in the text view: an empty text of no file. False when the user
    // kept the changed text.
    bool newText();
    // Before the text goes: asks whether to save text the user changed.
    // False when the user cancels (or the save did not happen).
    bool editedTextMayGo();

private:
    enum class View { Page, Text };
    void show(View view);
    void loadPageSource();
    bool pageSourceIntoBox();
    void loadFile(const std::string& name);
    bool showPageViewOfText();  // true when it saved the text
    void directSave();
    void saveThroughDialog();
    // The name the user chose in the Save dialog, started on `proposed`, if
    // the file there may be written (asked, and said why not, here).
    std::optional<std::string> chooseFileToSave(const std::string& proposed);
    void writeText(const std::string& name);

    Controls c_;
    platform::Form& window_;
    platform::Host& host_;
    WindowBoxes& boxes_;
    // Text on its way into the box passes the guard first.
    Refusal refuses_;
    settings::Folder appFolder_;
    std::function<void()> go_;

    View view_ = View::Page;
    // The window has seen a web address: its text view shows the page's
    // source and its saves ask for a name.
    bool isWebPage_ = false;
    // The text belongs to no file yet.
    bool untitledText_ = false;
    // The file the text belongs to, as the dialogs start on it.
    std::string fileName_;
    // The file the text was loaded from or saved to, with its format.
    textmode::CurrentFile currentFile_;
    // The text came from an RTF file: saved as plain text it would lose its
    // formatting, whatever the window showed before.
    bool textFromRtf_ = false;
};

inline constexpr const char* kHtmlMode = "Html Mode";
inline constexpr const char* kTextMode = "Text Mode";
inline constexpr const char* kTextChangedQuestion = "The text has been changed. Do you want to save it?";
inline constexpr const char* kNoPageSource =
    "The page's source cannot be had yet, so nothing was saved. Try again when the page has loaded.";
inline constexpr const char* kSaveDialogTitle = "Save As";

}  // namespace obre::browser
