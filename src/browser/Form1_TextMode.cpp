// Text mode: the view toggle, opening and saving files, the HTML Format
// action with its backup, fonts and colours.
#include "browser/Form1.h"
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

void Form1::loadPageSource() {
    if (web.ReadyState() == platform::kReadyStateLoading) return;
    if (auto source = web.DocumentSource()) Text2.setText(*source);
}

bool Form1::loadFile(const std::string& name) {
    const auto loaded = textmode::loadIntoBox(name, Text2);
    if (!loaded) return false;
    currentFile_.remember(name, loaded->format, loaded->richText);
    return true;
}

bool Form1::editedTextMayGo() {
    if (!Text2.modified()) return true;
    switch (host().AskToSave(kTextChangedQuestion)) {
        case platform::SaveAnswer::Discard:
            return true;
        case platform::SaveAnswer::Cancel:
            return false;
        case platform::SaveAnswer::Save:
            break;
    }
    sa_Click();
    // A cancelled or failed save keeps the text.
    return !Text2.modified();
}

bool Form1::pageTextIntoBox() {
    if (web.ReadyState() == platform::kReadyStateLoading) return false;
    const auto source = web.DocumentSource();
    if (!source) return false;
    Text2.setText(*source);
    return true;
}

void Form1::so_Click() {
    const std::string caption = so.caption();  // as it stood at the click
    // The toggle replaces the text, except where it saves it itself (a
    // window that has not seen a web address, on its way to the page view).
    if ((isWebPage || caption == kToTextView) && !editedTextMayGo()) return;
    if (isWebPage) loadPageSource();
    webAddressTestEnabling();

    bool saved = false;
    if (caption == kToPageView) {
        cd.FileName = Text1.text();
        StatusBar1.setPanel(4, kHtmlMode);
        saved = showPageViewOfText();
    } else if (caption == kToTextView) {
        Text1.setText(textmode::withoutFileScheme(Text1.text()));
        StatusBar1.setPanel(4, kTextMode);
        // No such file, a web address, a bad name: Text2 keeps what it holds.
        (void)loadFile(Text1.text());
        so.setCaption(kToPageView);
        web.setVisible(false);
        Text2.setVisible(true);
    }
    toolRefresh();
    if (!isWebPage && !saved) sa_Click();
}

bool Form1::showPageViewOfText() {
    cd.FileName = textmode::lowerCasedName(cd.FileName);
    if (!textmode::namesHtmlOrHtm(cd.FileName) && !isWebPage) {
        msgBox("This is not a html file", platform::vbCritical, "Error");
        f_Click();
        StatusBar1.setPanel(4, kTextMode);
        return false;
    }
    Text1.setText(cd.FileName);
    bool saved = false;
    if (!isWebPage) {
        // The text is saved before the page view loads the file, so that it
        // shows what was saved.
        sa_Click();
        saved = true;
        go_Click();
    }
    so.setCaption(kToTextView);
    web.setVisible(true);
    Text2.setVisible(false);
    return saved;
}

void Form1::loadtxt_Click() {
    if (!editedTextMayGo()) return;
    // The dialog comes first: a cancel leaves the text, title and view alone;
    // so does a file that cannot be opened, which is named with the reason.
    if (!cd.ShowOpen()) return;
    const auto read = textmode::readForBox(cd.FileName);
    if (!read.bytes) return msgBox(read.failure, platform::vbCritical);
    setCaption(kTitleSuffix);
    Text2.setText("");
    web.Stop();
    so.setCaption(kToTextView);
    StatusBar1.setPanel(4, kTextMode);
    so.setEnabled(true);

    const auto loaded = textmode::showInBox(*read.bytes, Text2);
    currentFile_.remember(cd.FileName, loaded.format, loaded.richText);
    cd.FileName = textmode::lowerCasedName(cd.FileName);
    Text1.setText(cd.FileName);
    if (textmode::namesHtml(cd.FileName)) {
        pageViewOn = true;
        go_Click();
    } else {
        pageViewOn = false;
        so.setCaption(kToPageView);
        web.setVisible(false);
        Text2.setVisible(true);
    }

    webAddressTestEnabling();
    probar.setVisible(false);
    toolRefresh();
    Text1.addItem(Text1.text());
}

void Form1::sa_Click() {
    const bool pageView = so.caption() == kToTextView;
    if (!isWebPage && Text1.text().empty()) return;
    // A window that has not seen a web address keeps its file's text in the
    // box in the page view too.
    if (pageView && isWebPage && !pageTextIntoBox()) return msgBox(kNoPageSource, platform::vbCritical);
    if (!isWebPage && !untitledText) return directSave();
    if (pageView && isWebPage) {
        // A copy of the page's source: the address box keeps the page's address.
        if (cd.ShowSave() && fileToWrite(cd.FileName)) writeText(cd.FileName);
        return;
    }
    saveThroughDialog();
}

void Form1::directSave() {
    // Plain text written over an RTF file would lose its formatting for
    // good: the same name with ".txt" is proposed instead.
    if (currentFile_.richTextAt(Text1.text())) {
        cd.FileName = textmode::plainTextName(Text1.text());
        return saveThroughDialog();
    }
    writeText(Text1.text());
}

void Form1::saveThroughDialog() {
    // A cancel writes nothing and leaves the address box as it was.
    if (!cd.ShowSave() || !fileToWrite(cd.FileName)) return;
    Text1.setText(cd.FileName);
    untitledText = false;
    writeText(Text1.text());
}

std::optional<std::string> Form1::fileToWrite(const std::string& chosen) {
    const auto target = textmode::saveTarget(chosen);
    if (!target.refusal) {
        msgBox(target.refusal.message(), platform::vbCritical);
        return std::nullopt;
    }
    if (target.exists && !host().AskYesNo(textmode::replaceQuestion(target), kSaveDialogTitle)) return std::nullopt;
    return target.file.string();
}

void Form1::writeText(const std::string& name) {
    const std::string text = Text2.text();
    const auto format = textmode::formatToWrite(text, currentFile_.formatFor(name));
    if (const auto result = textmode::saveText(name, text, format); !result) {
        msgBox(result.message(), platform::vbCritical);
        return;
    }
    currentFile_.remember(name, format, false);
    Text2.setModified(false);
}

void Form1::f_Click() {
    if (f.caption() != kFormatOff) {
        f.setCaption(kFormatOff);
        return;
    }
    f.setCaption(kFormatOn);
    probar.setValue(50);
    probar.setVisible(true);
    host().repaint(*this);

    // Written as it stands: a link planted under the backup's name is
    // replaced, never followed out of the program folder.
    const std::string name = textmode::backupFileName(web.LocationName());
    const std::string text = Text2.text();
    const auto result = appFile(name).replaceContents(textmode::encodePlainText(text, {}));
    probar.setValue(100);
    probar.setVisible(false);

    if (!result) {
        // Nothing was backed up, so nothing is dropped and the format stays off.
        f.setCaption(kFormatOff);
        msgBox(result.message() + " The backup was not made; the text keeps its formatting.",
                      platform::vbCritical, "Backup");
        return;
    }
    msgBox("Backup is created at " + appFolder.text() + name, platform::vbInformation, "Backup");
    Text2.setText(Text2.text());
}

void Form1::bkcolor_Click() {
    if (cd.ShowColor()) Text2.setBackColor(cd.color);
}

void Form1::txtcolor_Click() {
    if (cd.ShowColor()) Text2.setSelColor(cd.color);
}

void Form1::fonter_Click() {
    // The flags and title are the font dialog's own; the other dialogs keep theirs.
    const int flags = cd.Flags;
    const std::string title = cd.DialogTitle;
    // Its colour starts from the selected text's own, never from what the
    // colour dialog last left (the background's, say), which OK would apply.
    const platform::Color lastColor = cd.color;
    cd.color = Text2.selColor();
    cd.Flags = kFontDialogFlags;
    cd.DialogTitle = kFontDialogTitle;
    const bool chosen = cd.ShowFont();
    cd.Flags = flags;
    cd.DialogTitle = title;
    if (!chosen) {
        cd.color = lastColor;
        return;
    }

    Text2.setSelFontName(cd.FontName);
    Text2.setSelFontSize(cd.FontSize);
    Text2.setSelBold(cd.FontBold);
    Text2.setSelItalic(cd.FontItalic);
    Text2.setSelColor(cd.color);
    Text2.setSelUnderline(cd.FontUnderline);
    Text2.setSelStrikethru(cd.FontStrikethru);
    webAddressTestDisabling();
}

}  // namespace obre::browser
