#pragma once
// Fakes of the controls with behaviour of their own.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/CommonDialog.h"
#include "platform/RichTextBox.h"
#include "platform/WebBrowser.h"

namespace obre::fakes {

// A scripted browser control: records what it is asked to do and raises
// events on demand.
class FakeWebBrowser : public platform::WebBrowser {
public:
    using platform::WebBrowser::WebBrowser;

    void Navigate(const std::string& address) override {
        navigated.push_back(address);
        if (onNavigate) onNavigate(address);
    }
    void ShowCannotOpen(const std::string& text) override { cannotOpen.push_back(text); }
    // The texts it was asked to say it cannot open.
    std::vector<std::string> cannotOpen;
    bool GoBack() override { calls.push_back("GoBack"); return canGoBack; }
    bool GoForward() override { calls.push_back("GoForward"); return canGoForward; }
    void Stop() override { calls.push_back("Stop"); }
    bool ExecWB_Print() override {
        calls.push_back("Print");
        return printAccepted;
    }
    void Refresh2(int level) override { calls.push_back("Refresh2:" + std::to_string(level)); }
    int ReadyState() const override { return readyState; }
    bool Busy() const override { return busy; }
    std::string LocationName() const override { return locationName; }
    std::string LocationURL() const override { return locationURL; }
    std::optional<std::string> DocumentSource() const override { return source; }
    // As the real control, never answers inside the call: answerSource does.
    void RequestSource() override {
        ++sourceRequests;
        sourceRequested = true;
    }
    void setPageTest(PageTest test) override { pageTest = std::move(test); }
    void setRegisterAsBrowser(bool on) override { registeredAsBrowser = on; }
    // As the real control, the answer to a search comes later: raiseFindResult.
    void FindText(const std::string& text, bool backward) override {
        calls.push_back((backward ? "FindBack:" : "Find:") + text);
    }
    void setZoomFactor(double factor) override { zoomFactor = factor; }
    void ExitFullScreen() override { calls.push_back("ExitFullScreen"); }
    std::string LocationHost() const override { return locationHost; }
    std::string locationHost = "example.com";

    // Raising events as the real control would.
    void raiseStatusTextChange(const std::string& text) { events()->web_StatusTextChange(text); }
    void raiseLinkHovered(const std::string& address) { events()->web_LinkHovered(address); }
    void raiseTitleChange() { events()->web_TitleChange(); }
    void raiseLocationChange() { events()->web_LocationChange(); }
    void raiseProgressChange(long progress, long max = 1000) { events()->web_ProgressChange(progress, max); }
    void raiseDownloadBegin() { events()->web_DownloadBegin(); }
    void raiseDownloadComplete() { events()->web_DownloadComplete(); }
    platform::WebBrowser* raiseNewWindow2(bool personAsked = true) { return events()->web_NewWindow2(personAsked); }
    // The verdict on the page as it stands now, as the real control gives it.
    void raiseSourceChanged() {
        bool found = false;
        if (pageTest) {
            found = source && pageTest(*source);
            for (const auto& frame : frames) found = found || pageTest(frame);
        }
        events()->web_PageChecked(found);
    }
    void raisePrintComplete(bool ok) { events()->web_PrintComplete(ok); }
    void raiseFindResult(int activeMatch, int matches) { events()->web_FindResult(activeMatch, matches); }
    bool raiseFullScreenRequested(bool on) { return events()->web_FullScreenRequested(on); }
    void raiseZoomWheel(int steps) { events()->web_ZoomWheel(steps); }
    // The answer to the requests made so far, `source` as it stands now;
    // nothing when no request is waiting.
    void answerSource() {
        if (!std::exchange(sourceRequested, false)) return;
        raiseSourceChanged();
    }

    std::vector<std::string> navigated;
    // Runs inside Navigate: a test looks at the world as the page load begins.
    std::function<void(const std::string&)> onNavigate;
    std::vector<std::string> calls;
    bool canGoBack = false;
    bool canGoForward = false;
    int readyState = platform::kReadyStateComplete;
    bool busy = false;
    // ExecWB_Print's answer: false as when the user cancels the print dialog.
    bool printAccepted = true;
    std::string locationName;
    std::string locationURL;
    std::optional<std::string> source;
    // The markup of the page's frames, each as it last told.
    std::vector<std::string> frames;
    int sourceRequests = 0;
    PageTest pageTest;
    bool sourceRequested = false;
    bool registeredAsBrowser = false;
    double zoomFactor = 1.0;
};

// A run of text with its character format, as the fake keeps it.
struct FakeFormat {
    std::optional<platform::Color> color;
    std::optional<std::string> fontName;
    std::optional<float> size;
    std::optional<bool> bold, italic, underline, strikethru;
};

// An in-memory rich-text box. Formatting applies to the whole selection,
// which the fake models as one format; setText drops it.
class FakeRichTextBox : public platform::RichTextBox {
public:
    using platform::RichTextBox::RichTextBox;

    std::string text() const override { return text_; }
    void setText(const std::string& t) override {
        text_ = t;
        selection = {};
        formatted = false;
        modified_ = false;
    }
    void setFormattedText(const platform::FormattedText& runs) override {
        text_.clear();
        for (const auto& run : runs) text_ += run.text;
        selection = {};
        formatted = true;
        formattedText = runs;
        modified_ = false;
    }
    bool modified() const override { return modified_; }
    void setModified(bool on) override { modified_ = on; }
    // The user types: the text changes and counts as modified.
    void type(const std::string& t) {
        text_ = t;
        modified_ = true;
    }

    void setBackColor(platform::Color c) override { backColor = c; }
    platform::Color selColor() const override { return selection.color.value_or(textColor); }
    void setSelColor(platform::Color c) override { selection.color = c; formatted = true; }
    void setSelFontName(const std::string& n) override { selection.fontName = n; formatted = true; }
    void setSelFontSize(float s) override { selection.size = s; formatted = true; }
    void setSelBold(bool on) override { selection.bold = on; formatted = true; }
    void setSelItalic(bool on) override { selection.italic = on; formatted = true; }
    void setSelUnderline(bool on) override { selection.underline = on; formatted = true; }
    void setSelStrikethru(bool on) override { selection.strikethru = on; formatted = true; }

    std::optional<platform::Color> backColor;
    platform::Color textColor = 0x000000;  // where the text has no colour of its own
    FakeFormat selection;
    bool formatted = false;
    platform::FormattedText formattedText;

private:
    std::string text_;
    bool modified_ = false;
};

// A dialog component whose dialogs answer from a queue: each answer is the
// file name (or nothing for a cancel) that the next Open or Save dialog gives.
class FakeCommonDialog : public platform::CommonDialog {
public:
    bool ShowOpen() override { return answerFile("Open"); }
    bool ShowSave() override { return answerFile("Save"); }
    bool ShowColor() override;
    bool ShowFont() override;

    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<platform::Color>> colorAnswers;
    // What the user sets in the font dialog. As in the real one, the effects
    // need cdlCFEffects, and the colour is one of its list or, left as shown
    // (nothing), the colour it was shown with: any other answer throws.
    struct FontChoice {
        std::string name;
        float size = 10;
        bool bold = false, italic = false, underline = false, strikethru = false;
        std::optional<platform::Color> color = std::nullopt;
    };
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::vector<std::string> shown;  // "Open", "Save", "Color", "Font", in order
    std::vector<std::string> fileNamesShown;  // the file name each Open or Save dialog started on
    // The option flags and title the font dialog was last shown with.
    int fontFlagsShown = -1;
    std::string fontTitleShown;
    std::optional<platform::Color> fontColorShown;

private:
    bool answerFile(const char* kind);
};

}  // namespace obre::fakes
