#include "browser/TextView.h"

#include <initializer_list>
#include <utility>

#include "browser/PageTitle.h"
#include "browser/WebAddress.h"
#include "browser/WindowBoxes.h"
#include "textmode/BackupName.h"
#include "textmode/FileAddress.h"
#include "textmode/PlainText.h"

namespace obre::browser {

namespace {
// Captions of `so`: the view a click switches to.
constexpr const char* kToTextView = "Text";
constexpr const char* kToPageView = "Html";
// Captions of `f`: "HTML Format" while the format is off.
constexpr const char* kFormatOff = "HTML Format";
constexpr const char* kFormatOn = "Don't Format";
// Screen fonts, printer fonts and effects (underline, strike-through, colour): 259.
constexpr int kFontDialogFlags = platform::cdlCFScreenFonts | platform::cdlCFPrinterFonts | platform::cdlCFEffects;
static_assert(kFontDialogFlags == 259);
constexpr const char* kFontDialogTitle = "Choose a font";
}  // namespace

TextView::TextView(Controls controls, platform::Form& window, platform::Host& host, WindowBoxes& boxes,
                   Refusal refuses, settings::Folder appFolder, std::function<void()> go)
    : c_(controls),
      window_(window),
      host_(host),
      boxes_(boxes),
      refuses_(std::move(refuses)),
      appFolder_(std::move(appFolder)),
      go_(std::move(go)) {}

void TextView::start() {
    isWebPage_ = false;
    show(View::Page);
}

void TextView::show(View view) {
    // The one place the view is shown: the toggle's caption, the two views,
    // the mode panel and the text tools all follow it.
    view_ = view;
    const bool page = view == View::Page;
    c_.so.setCaption(page ? kToTextView : kToPageView);
    c_.web.setVisible(page);
    c_.Text2.setVisible(!page);
    c_.StatusBar1.setPanel(4, page ? kHtmlMode : kTextMode);
    for (platform::Control* tool : std::initializer_list<platform::Control*>{&c_.Frame1, &c_.Frame2, &c_.fonter,
                                                                           &c_.txtcolor, &c_.bkcolor}) {
        tool->setVisible(!page);
    }
}

void TextView::showPage() { show(View::Page); }

void TextView::webAddressTest() {
    c_.so.setEnabled(true);
    if (isWebAddress(c_.Text1.text())) isWebPage_ = true;
}

bool TextView::webAddressTestDisabling() {
    if (!isWebAddress(c_.Text1.text())) {
        c_.so.setEnabled(false);
        return false;
    }
    c_.so.setEnabled(true);
    isWebPage_ = true;
    return true;
}

void TextView::loadPageSource() {
    if (c_.web.ReadyState() == platform::kReadyStateLoading) return;
    if (auto source = c_.web.DocumentSource()) {
        if (refuses_(*source)) return;
        c_.Text2.setText(*source);
        textFromRtf_ = false;
    }
}

bool TextView::pageSourceIntoBox() {
    // In the page view of a web page the box is hidden: it takes the page's
    // source, as the text view would show it.
    if (c_.web.ReadyState() == platform::kReadyStateLoading) return false;
    const auto source = c_.web.DocumentSource();
    if (!source || refuses_(*source)) return false;
    c_.Text2.setText(*source);
    textFromRtf_ = false;
    return true;
}

void TextView::loadFile(const std::string& name) {
    // No such file, a web address, a bad name: the box keeps what it holds;
    // so does a file the guard refuses.
    const auto read = textmode::readForBox(name);
    if (!read.bytes || refuses_(*read.bytes)) return;
    const auto loaded = textmode::showInBox(*read.bytes, c_.Text2);
    currentFile_.remember(name, loaded.format, loaded.richText);
    textFromRtf_ = loaded.richText;
}

bool TextView::editedTextMayGo() {
    if (!c_.Text2.modified()) return true;
    switch (boxes_.askToSave(kTextChangedQuestion)) {
        case platform::SaveAnswer::Discard:
            return true;
        case platform::SaveAnswer::Cancel:
            return false;
        case platform::SaveAnswer::Save:
            break;
    }
    save();
    // A cancelled or failed save keeps the text.
    return !c_.Text2.modified();
}

void TextView::toggle() {
    const View from = view_;
    // The toggle replaces the text, except where it saves it itself (a
    // window that has not seen a web address, on its way to the page view).
    if ((isWebPage_ || from == View::Page) && !editedTextMayGo()) return;
    if (isWebPage_) loadPageSource();
    webAddressTest();

    bool saved = false;
    if (from == View::Text) {
        fileName_ = c_.Text1.text();
        saved = showPageViewOfText();
    } else {
        c_.Text1.setText(textmode::withoutFileScheme(c_.Text1.text()));
        loadFile(c_.Text1.text());
        show(View::Text);
    }
    if (!isWebPage_ && !saved) save();
}

bool TextView::showPageViewOfText() {
    fileName_ = textmode::lowerCasedName(fileName_);
    if (!textmode::namesHtmlOrHtm(fileName_) && !isWebPage_) {
        boxes_.message("This is not a html file", platform::vbCritical, "Error");
        format();
        return false;
    }
    c_.Text1.setText(fileName_);
    bool saved = false;
    if (!isWebPage_) {
        // The text is saved before the page view loads the file, so that it
        // shows what was saved.
        save();
        saved = true;
        go_();
    }
    show(View::Page);
    return saved;
}

bool TextView::open() {
    if (!editedTextMayGo()) return false;
    // The dialog comes first: a cancel leaves the text, title and view alone;
    // so does a file that cannot be opened, which is named with the reason.
    std::string chosen;
    {
        auto dialog = boxes_.dialog();
        dialog->FileName = fileName_;
        if (!dialog->ShowOpen()) return false;
        chosen = dialog->FileName;
    }
    const auto read = textmode::readForBox(chosen);
    if (!read.bytes) {
        boxes_.message(read.failure, platform::vbCritical);
        return false;
    }
    if (refuses_(*read.bytes)) return false;
    window_.setCaption(kTitleSuffix);
    c_.Text2.setText("");
    c_.web.Stop();
    c_.so.setEnabled(true);

    const auto loaded = textmode::showInBox(*read.bytes, c_.Text2);
    currentFile_.remember(chosen, loaded.format, loaded.richText);
    textFromRtf_ = loaded.richText;
    fileName_ = textmode::lowerCasedName(chosen);
    c_.Text1.setText(fileName_);
    if (textmode::namesHtml(fileName_)) {
        go_();
    } else {
        show(View::Text);
    }
    webAddressTest();
    c_.probar.setVisible(false);
    c_.Text1.addItem(c_.Text1.text());
    return true;
}

bool TextView::newText() {
    if (!editedTextMayGo()) return false;
    c_.Text1.setText("");
    c_.Text2.setText("");
    fileName_.clear();
    textFromRtf_ = false;
    untitledText_ = true;
    window_.setCaption(std::string("Untitled") + kTitleSuffix);
    return true;
}

void TextView::save() {
    const bool pageView = view_ == View::Page;
    if (!isWebPage_ && c_.Text1.text().empty()) return;
    // A window that has not seen a web address keeps its file's text in the
    // box in the page view too.
    if (pageView && isWebPage_ && !pageSourceIntoBox()) return boxes_.message(kNoPageSource, platform::vbCritical);
    if (!isWebPage_ && !untitledText_) return directSave();
    if (pageView && isWebPage_) {
        // A copy of the page's source: the address box keeps the page's address.
        if (const auto file = chooseFileToSave(fileName_)) writeText(*file);
        return;
    }
    saveThroughDialog();
}

void TextView::directSave() {
    // Plain text written over the RTF file it came from would lose its
    // formatting for good: the same name with ".txt" is proposed instead.
    if (textFromRtf_ && currentFile_.richTextAt(c_.Text1.text())) {
        fileName_ = c_.Text1.text();
        return saveThroughDialog();
    }
    writeText(c_.Text1.text());
}

void TextView::saveThroughDialog() {
    const std::string proposed = textFromRtf_ ? textmode::plainTextName(fileName_) : fileName_;
    // A cancel writes nothing and leaves the address box as it was.
    const auto file = chooseFileToSave(proposed);
    if (!file) return;
    fileName_ = *file;
    c_.Text1.setText(*file);
    untitledText_ = false;
    writeText(*file);
}

std::optional<std::string> TextView::chooseFileToSave(const std::string& proposed) {
    std::string chosen;
    {
        auto dialog = boxes_.dialog();
        dialog->FileName = proposed;
        if (!dialog->ShowSave() || dialog->FileName.empty()) return std::nullopt;
        chosen = dialog->FileName;
    }
    const auto target = textmode::saveTarget(chosen);
    if (!target.refusal) {
        boxes_.message(target.refusal.message(), platform::vbCritical);
        return std::nullopt;
    }
    if (!target.exists) return chosen;
    // What is saved is plain text: over an RTF file it loses the formatting.
    const std::string question =
        textmode::holdsRtf(target.file)
            ? target.file.string() + " is an RTF file. Saved as plain text, its formatting will be lost.\n"
                                     "Do you want to replace it?"
            : textmode::replaceQuestion(target);
    if (!boxes_.askYesNo(question, kSaveDialogTitle)) return std::nullopt;
    return chosen;
}

void TextView::writeText(const std::string& name) {
    const std::string text = c_.Text2.text();
    const auto format = textmode::formatToWrite(text, currentFile_.formatFor(name));
    if (const auto result = textmode::saveText(name, text, format); !result) {
        boxes_.message(result.message(), platform::vbCritical);
        return;
    }
    currentFile_.remember(name, format, false);
    textFromRtf_ = false;
    c_.Text2.setModified(false);
}

void TextView::format() {
    if (c_.f.caption() != kFormatOff) {
        c_.f.setCaption(kFormatOff);
        return;
    }
    c_.f.setCaption(kFormatOn);
    c_.probar.setValue(50);
    c_.probar.setVisible(true);
    host_.repaint(window_);

    // Written as it stands: a link planted under the backup's name is
    // replaced, never followed out of the program folder.
    const std::string name = textmode::backupFileName(pageTitle(c_.web));
    const std::string text = c_.Text2.text();
    const auto result = appFolder_.file(name).replaceContents(textmode::encodePlainText(text, {}));
    c_.probar.setValue(100);
    c_.probar.setVisible(false);

    if (!result) {
        // Nothing was backed up, so nothing is dropped and the format stays off.
        c_.f.setCaption(kFormatOff);
        boxes_.message(result.message() + " The backup was not made; the text keeps its formatting.",
                       platform::vbCritical, "Backup");
        return;
    }
    boxes_.message("Backup is created at " + appFolder_.text() + name, platform::vbInformation, "Backup");
    c_.Text2.setText(c_.Text2.text());
    textFromRtf_ = false;
}

void TextView::backColour() {
    auto dialog = boxes_.dialog();
    if (dialog->ShowColor()) c_.Text2.setBackColor(dialog->color);
}

void TextView::textColour() {
    auto dialog = boxes_.dialog();
    if (dialog->ShowColor()) c_.Text2.setSelColor(dialog->color);
}

void TextView::font() {
    {
        auto dialog = boxes_.dialog();
        // Its colour starts from the selected text's own, never from what the
        // colour dialog last left (the background's, say), which OK would apply.
        const platform::Color lastColor = dialog->color;
        dialog->color = c_.Text2.selColor();
        dialog->Flags = kFontDialogFlags;
        dialog->DialogTitle = kFontDialogTitle;
        if (!dialog->ShowFont()) {
            dialog->color = lastColor;
            return;
        }
        c_.Text2.setSelFontName(dialog->FontName);
        c_.Text2.setSelFontSize(dialog->FontSize);
        c_.Text2.setSelBold(dialog->FontBold);
        c_.Text2.setSelItalic(dialog->FontItalic);
        c_.Text2.setSelColor(dialog->color);
        c_.Text2.setSelUnderline(dialog->FontUnderline);
        c_.Text2.setSelStrikethru(dialog->FontStrikethru);
    }
    webAddressTestDisabling();
}

}  // namespace obre::browser
