// The text view as a part, in the state no window reaches by itself (every
// window has seen a web address once started): a text view that has seen
// none edits local files, saving them directly and previewing HTML files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/TextView.h"
#include "browser/WindowBoxes.h"
#include "fakes/FakeControls.h"
#include "fakes/FakeHost.h"
#include "fakes/TestProgram.h"

namespace obre::browser {
namespace {

namespace fs = std::filesystem;
using fakes::FakeCommonDialog;
using fakes::Message;
using fakes::readFile;
using fakes::TempDir;
using platform::Rect;

// A window's controls as the text view uses them, wired to it as the window
// wires them; its Go command records what the address box named.
struct Window : platform::Form {
    Window() : Form("Form1", "OBRE", 7575, 6585) {}
    platform::Button so{"so", "Text", Rect{}};
    platform::Button f{"f", "HTML Format", Rect{}, false};
    platform::Button sa{"sa", "Save File", Rect{}};
    platform::Button loadtxt{"loadtxt", "Open File", Rect{}};
    platform::Button Command3{"Command3", "New", Rect{}};
    platform::Frame Frame1{"Frame1", "", Rect{}, false};
    platform::Frame Frame2{"Frame2", "", Rect{}, false};
    platform::Button fonter{"fonter", "Font", Rect{}};
    platform::Button txtcolor{"txtcolor", "Text Colour", Rect{}};
    platform::Button bkcolor{"bkcolor", "BG Colour", Rect{}, false};
    platform::ComboBox Text1{"Text1", "", Rect{}};
    platform::StatusBar StatusBar1{"StatusBar1", {"", "", "", "", ""}, Rect{}};
    platform::ProgressBar probar{"probar", 100, Rect{}, false};
    fakes::FakeWebBrowser web{"web", Rect{}, true};
    fakes::FakeRichTextBox Text2{"Text2", Rect{}, false};
};

class TextViewPart : public ::testing::Test {
protected:
    TextViewPart() {
        // Each handler calls the view as the window's own wiring does; the lambdas capture this,
        // so a click is only valid while the fixture lives. start() runs last, after every handler
        // is set, and leaves the page view that StartsInThePageViewWithoutAWebAddressSeen checks,
        // even for tools such as fonter that were built without a starting flag.
        w.so.onClick = [this] { view.toggle(); };
        w.sa.onClick = [this] { view.save(); };
        w.loadtxt.onClick = [this] { view.open(); };
        w.Command3.onClick = [this] { view.newText(); };
        w.f.onClick = [this] { view.format(); };
        w.fonter.onClick = [this] { view.font(); };
        w.txtcolor.onClick = [this] { view.textColour(); };
        w.bkcolor.onClick = [this] { view.backColour(); };
        view.start();
    }

    // Collects every message box the view shows, read back through messages().
    fakes::FakeHost host;
    // The settings folder handed to the view; backups such as bkupStart.txt land here (see
    // backupPath).
    TempDir app;
    TempDir docs;  // the user's own files
    Window w;
    FakeCommonDialog cd;
    fakes::FakeWebBrowser& web = w.web;
    fakes::FakeRichTextBox& text2 = w.Text2;
    // Built from host, w and cd, so it must be declared after them: members are initialised in
    // declaration order.
    WindowBoxes boxes{host, w, cd};
    std::vector<std::string> wentTo;  // what the Go command was asked to open
    // Optional hook the Go command runs before it records the address, so a test can look at the
    // disk at the moment of navigation.
    std::function<void()> onGo;
    // The guard's word on text on its way into the box, and what it was asked.
    bool refuseAll = false;
    std::vector<std::string> refusalsAsked;
    // Declared last on purpose: its arguments and lambdas refer to w, host, boxes, app, refuseAll,
    // refusalsAsked, onGo and wentTo, which are all constructed before it.
    TextView view{{w.so, w.f, w.Frame1, w.Frame2, w.fonter, w.txtcolor, w.bkcolor, w.Text1, w.StatusBar1, w.probar,
                   w.web, w.Text2},
                  w,
                  host,
                  boxes,
                  [this](std::string_view text) {
                      // Every text the guard sees is recorded in order; returning true refuses it,
                      // and with refuseAll set the box keeps its earlier text.
                      refusalsAsked.emplace_back(text);
                      return refuseAll;
                  },
                  settings::Folder(app.path()),
                  [this] {
                      // onGo runs first, so it sees the box and the disk as they are before the
                      // address is recorded and the page view is shown.
                      if (onGo) onGo();
                      wentTo.push_back(w.Text1.text());
                      view.showPage();
                  }};

    std::string doc(const std::string& name, const std::string& contents) {
        const auto path = docs.path() / name;
        fs::create_directories(path.parent_path());
        fakes::writeFile(path, contents);
        return path.string();
    }
    std::string backupPath(const std::string& name) const { return (app.path() / name).string(); }
    const std::vector<Message>& messages() const { return host.messages; }
    bool seenWebAddress() const { return view.seenWebAddress(); }
    bool untitled() const { return view.untitled(); }
    // Checks that every sign of the two views agrees: in the page view the toggle reads "Text",
    // the web control is shown, the box and all five tools are hidden, and panel 4 says "Html
    // Mode"; the text view is the exact opposite.
    void expectView(bool page) {
        EXPECT_EQ(w.so.caption(), page ? "Text" : "Html");
        EXPECT_EQ(w.web.visible(), page);
        EXPECT_EQ(w.Text2.visible(), !page);
        EXPECT_EQ(view.pageViewShown(), page);
        EXPECT_EQ(w.StatusBar1.panel(4), page ? "Html Mode" : "Text Mode");
        for (const platform::Control* tool : std::initializer_list<const platform::Control*>{
                 &w.Frame1, &w.Frame2, &w.fonter, &w.txtcolor, &w.bkcolor}) {
            // The control's name is streamed so a failure says which tool was wrong.
            EXPECT_EQ(tool->visible(), !page) << tool->name();
        }
    }
    // The text view of the file at that address.
    void textViewOf(const std::string& address) {
        // The toggle saves the named file back before switching; the ASSERT stops the test if the
        // address made the window count as having seen a web address, since the rest of the test
        // would then run in the other state.
        w.Text1.setText(address);
        w.so.click();
        ASSERT_FALSE(seenWebAddress());
        expectView(false);
    }
};

TEST_F(TextViewPart, StartsInThePageViewWithoutAWebAddressSeen) {
    EXPECT_FALSE(seenWebAddress());
    expectView(true);
}

// Saves directly to the file the address box names, through the dialog for
// an untitled text, and not at all without a name.
enum class SaveOutcome { Direct, Nothing, Dialog };

// name becomes the test name suffix; untitled means New is clicked before saving; emptyAddress
// leaves the address box empty.
struct SaveCase {
    const char* name;
    bool untitled;
    bool emptyAddress;
    SaveOutcome outcome;
};

class SaveWithoutWebAddress : public TextViewPart, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveWithoutWebAddress, DirectlyThroughTheDialogOrNotAtAll) {
    const auto& c = GetParam();
    const auto address = doc("a.txt", "old\r\n");
    const auto chosen = (docs.path() / "chosen.txt").string();
    const std::string named = c.emptyAddress ? "" : address;
    w.Text1.setText(named);
    w.so.click();  // the text view; the toggle saves the file back as it is
    // After New, the address is set again, so both untitled cases save with the same box contents
    // as their titled counterparts.
    if (c.untitled) {
        w.Command3.click();
        w.Text1.setText(named);
    }
    ASSERT_EQ(untitled(), c.untitled);
    text2.setText("new text");
    // Only the dialog case queues an answer; if another case showed the dialog, the cd.shown
    // checks below catch it.
    if (c.outcome == SaveOutcome::Dialog) cd.fileAnswers.push_back(chosen);

    w.sa.click();
    // No case shows a message, not even a save with no name.
    EXPECT_TRUE(messages().empty());
    switch (c.outcome) {
        case SaveOutcome::Direct:
            EXPECT_EQ(readFile(address), "new text\r\n");
            EXPECT_TRUE(cd.shown.empty());
            EXPECT_EQ(w.Text1.text(), address);
            EXPECT_EQ(untitled(), c.untitled);
            break;
        case SaveOutcome::Nothing:
            EXPECT_EQ(readFile(address), "old\r\n");
            EXPECT_TRUE(cd.shown.empty());
            EXPECT_EQ(w.Text1.text(), "");
            EXPECT_EQ(untitled(), c.untitled);
            break;
        case SaveOutcome::Dialog:
            EXPECT_EQ(readFile(chosen), "new text\r\n");
            EXPECT_EQ(readFile(address), "old\r\n");
            EXPECT_EQ(cd.shown, std::vector<std::string>{"Save"});
            EXPECT_EQ(w.Text1.text(), chosen);
            EXPECT_FALSE(untitled());
            break;
    }
    // chosen.txt may exist only in the dialog case, so no other case wrote to it by mistake.
    EXPECT_FALSE(fs::exists(chosen) && c.outcome != SaveOutcome::Dialog);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWithoutWebAddress,
                         ::testing::Values(SaveCase{"titled", false, false, SaveOutcome::Direct},
                                           SaveCase{"titled_empty", false, true, SaveOutcome::Nothing},
                                           SaveCase{"untitled", true, false, SaveOutcome::Dialog},
                                           SaveCase{"untitled_empty", true, true, SaveOutcome::Nothing}),
                         [](const auto& p) { return std::string(p.param.name); });

// The nullopt answer cancels the Save dialog: the typed path stays in the box, the text stays
// untitled, and docs stays empty.
TEST_F(TextViewPart, ACancelledSaveWritesNothingAndKeepsTheAddress) {
    w.so.click();
    w.Command3.click();
    w.Text1.setText("/home/me/page.txt");
    cd.fileAnswers.push_back(std::nullopt);
    w.sa.click();
    EXPECT_EQ(w.Text1.text(), "/home/me/page.txt");
    EXPECT_TRUE(untitled());
    EXPECT_TRUE(fs::is_empty(docs.path()));
}

TEST_F(TextViewPart, AnRtfFileIsSavedToItsPlainTextNameAfterTheDialog) {
    const std::string rtf = "{\\rtf1\\ansi {\\b Dear} friend\\par}";
    const auto path = doc("Letter.RTF", rtf);
    const auto proposed = (docs.path() / "Letter.txt").string();
    // The first answer picks the .RTF file in the open dialog; the nullopt cancels the save dialog
    // that follows.
    cd.fileAnswers = {path, std::nullopt};
    w.loadtxt.click();
    w.sa.click();  // a direct save would overwrite it: the dialog, on the .txt name
    // The save dialog proposes Letter.txt: the upper-case .RTF extension is replaced too, and the
    // RTF file on disk keeps its bytes.
    EXPECT_EQ(cd.fileNamesShown.back(), proposed);
    EXPECT_EQ(readFile(path), rtf);
}

// A file the guard refuses never reaches the box, whether opened or named in
// the address box: the box keeps its text. (A page's source: TextMode.)
TEST_F(TextViewPart, AFileTheGuardRefusesStaysOutOfTheBox) {
    const auto path = doc("story.txt", "they were naked\r\n");
    text2.setText("my notes");
    refuseAll = true;
    cd.fileAnswers = {path};
    // Opening the refused file leaves the box untouched, keeps the page view and leaves the
    // address box empty.
    w.loadtxt.click();
    EXPECT_EQ(text2.text(), "my notes");
    expectView(true);
    EXPECT_EQ(w.Text1.text(), "");

    // The second route names the file in the box and toggles; it is refused in the same way.
    w.Text1.setText(path);
    w.so.click();
    EXPECT_EQ(text2.text(), "my notes");
    // The guard is asked once per route, each time with the file's bytes as read, CRLF included,
    // before any line-end conversion.
    EXPECT_EQ(refusalsAsked, (std::vector<std::string>{"they were naked\r\n", "they were naked\r\n"}));
}

TEST_F(TextViewPart, LocalTextFileIsSavedBackAndRefusedAsPage) {
    const auto path = doc("notes.txt", "one\r\ntwo\r\n");
    textViewOf(path);
    // In the box CRLF becomes LF and the final line end is dropped; "one\r\ntwo\r\n" shows as
    // "one\ntwo".
    EXPECT_EQ(text2.text(), "one\ntwo");
    EXPECT_EQ(readFile(path), "one\r\ntwo\r\n");  // the toggle saved it back unchanged

    text2.setText("one\ntwo\nthree");
    text2.setSelBold(true);
    web.locationName = "Start";
    // notes.txt is not an HTML name, so the switch back to the page view is refused and the Go
    // command never runs.
    w.so.click();

    // The backup name is "bkup", then the web control's location name ("Start"), then ".txt",
    // inside the app folder.
    EXPECT_EQ(messages(), (std::vector<Message>{{"This is not a html file", 16, "Error"},
                                                {"Backup is created at " + backupPath("bkupStart.txt"), 64, "Backup"}}));
    expectView(false);
    EXPECT_EQ(w.StatusBar1.panel(4), "Text Mode");
    // The refusal also leaves the format button reading "Don't Format" and clears the bold set
    // just before; the text is still saved with CRLF and a final line end.
    EXPECT_EQ(w.f.caption(), "Don't Format");
    EXPECT_FALSE(text2.formatted);
    EXPECT_EQ(readFile(path), "one\r\ntwo\r\nthree\r\n");
    EXPECT_TRUE(wentTo.empty());
}

TEST_F(TextViewPart, EmptyAddressIsNoHtmlFileAndSavesNothing) {
    // An empty address refuses the same way: the same two messages, no dialog, and the box stays
    // empty.
    textViewOf("");
    web.locationName = "Start";
    w.so.click();

    EXPECT_EQ(messages(), (std::vector<Message>{{"This is not a html file", 16, "Error"},
                                                {"Backup is created at " + backupPath("bkupStart.txt"), 64, "Backup"}}));
    expectView(false);
    EXPECT_TRUE(cd.shown.empty());
    EXPECT_EQ(w.Text1.text(), "");
}


class HtmlNameToggle : public TextViewPart, public ::testing::WithParamInterface<const char*> {};

TEST_P(HtmlNameToggle, NavigatesToTheSavedFile) {
    // The three names show that case and a later extension make no difference: Page.HTM,
    // index.html and notes.html.bak all navigate.
    const auto path = doc(GetParam(), "<b>old</b>\r\n");
    textViewOf(path);
    text2.setText("<b>new</b>");
    std::string onDiskAtNavigation;
    // Reads the file the box names at navigation time, which happens inside the Go command before
    // it records the address.
    onGo = [&] { onDiskAtNavigation = readFile(w.Text1.text()); };

    w.so.click();
    // Saved before the page view loads the file, so the page shows the saved text.
    EXPECT_EQ(onDiskAtNavigation, "<b>new</b>\r\n");
    expectView(true);
    EXPECT_EQ(w.StatusBar1.panel(4), "Html Mode");
    // A local path keeps its letter case: on Linux another case names another file.
    EXPECT_EQ(w.Text1.text(), path);
    EXPECT_EQ(wentTo, std::vector<std::string>{path});
    EXPECT_EQ(readFile(path), "<b>new</b>\r\n");
    EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, HtmlNameToggle, ::testing::Values("Page.HTM", "index.html", "notes.html.bak"));


TEST_F(TextViewPart, OpeningAPathWithAWebMarkerMarksTheWindow) {
    // The folder is named like a host, so this local path alone marks the window as having seen a
    // web address and enables the toggle.
    cd.fileAnswers.push_back(doc("www.example.com/notes.txt", "x\n"));
    w.loadtxt.click();
    EXPECT_TRUE(seenWebAddress());
    EXPECT_TRUE(w.so.enabled());
}


TEST_F(TextViewPart, AFailedDirectSaveIsReportedWithFileAndReason) {
    const auto missing = (docs.path() / "gone" / "a.txt").string();
    // The folder "gone" does not exist, so every write to this path fails.
    textViewOf(missing);
    host.messages.clear();  // the toggle's own save back failed too
    text2.setText("text");
    w.sa.click();
    EXPECT_EQ(messages(),
              (std::vector<Message>{{"Could not write " + missing + ": No such file or directory.", 16, "OBRE"}}));
    // The failed save keeps the box's text.
    EXPECT_EQ(text2.text(), "text");
}


TEST_F(TextViewPart, FileOpenedAndSavedBackKeepsEncodingAndLineEnds) {
    const std::string latin1 = "caf\xE9\r\nna\xEFve\r\n";
    const auto path = doc("latin1.txt", latin1);
    cd.fileAnswers.push_back(path);
    w.loadtxt.click();
    // The Latin-1 bytes show as their characters, with CRLF turned into LF and no final line end.
    ASSERT_EQ(text2.text(), "café\nnaïve");

    // Saving the unchanged text gives back the exact bytes that were read.
    w.sa.click();
    EXPECT_EQ(readFile(path), latin1);

    text2.setText("café\nnaïve\nà bientôt");
    w.sa.click();
    // The added line is also written in Latin-1, with CRLF and a final line end.
    EXPECT_EQ(readFile(path), "caf\xE9\r\nna\xEFve\r\n\xE0 bient\xF4t\r\n");

    // A character Latin-1 cannot hold: the file turns UTF-8 rather than lose
    // it, and stays UTF-8 from then on.
    text2.setText("5 €");
    w.sa.click();
    EXPECT_EQ(readFile(path), "5 \xE2\x82\xAC\r\n");
    text2.setText("café");
    w.sa.click();
    EXPECT_EQ(readFile(path), "caf\xC3\xA9\r\n");

    // Another file gets the format of a new file.
    const auto lf = doc("lf.txt", "a\nb\n");
    // Naming lf.txt in the box and saving writes UTF-8 with CRLF line ends, not the LF the file
    // had on disk.
    w.Text1.setText(lf);
    w.sa.click();
    EXPECT_EQ(readFile(lf), "caf\xC3\xA9\r\n");
    EXPECT_TRUE(messages().empty());
}

TEST_F(TextViewPart, LfFileStaysLfThroughTheToggle) {
    const auto path = doc("unix.txt", "\xC3\xBC\nline\n");
    textViewOf(path);
    // The UTF-8 ü and the LF line ends both survive the toggle and the save, and a final LF is
    // added.
    text2.setText(text2.text() + "\nmore");
    w.sa.click();
    EXPECT_EQ(readFile(path), "\xC3\xBC\nline\nmore\n");
}


TEST_F(TextViewPart, FontReachesTheSelectionWithTheDialogsOwnSettings) {
    w.Text1.setText("http://www.example.net/");
    // One queued font answer: name, size, four style flags and a colour.
    cd.fontAnswers.push_back(FakeCommonDialog::FontChoice{"Serif", 14.5f, true, false, true, true, 0x800080});

    w.fonter.click();
    // The flags and title are the ones the dialog was shown with.
    EXPECT_EQ(cd.fontFlagsShown, 259);
    EXPECT_EQ(cd.fontTitleShown, "Choose a font");
    // The font dialog's settings are its own: the next dialog has none of them.
    EXPECT_EQ(cd.Flags, 0);
    EXPECT_EQ(cd.DialogTitle, "");
    EXPECT_EQ(text2.selection.fontName, "Serif");
    EXPECT_EQ(text2.selection.size, 14.5f);
    EXPECT_EQ(text2.selection.bold, true);
    EXPECT_EQ(text2.selection.italic, false);
    EXPECT_EQ(text2.selection.underline, true);
    EXPECT_EQ(text2.selection.strikethru, true);
    // The chosen colour goes to the selection and is also kept in cd.color.
    EXPECT_EQ(text2.selection.color, 0x800080u);
    EXPECT_EQ(cd.color, 0x800080u);
    // With a web address in the box, choosing a font marks the window and enables the toggle.
    EXPECT_TRUE(w.so.enabled());
    EXPECT_TRUE(seenWebAddress());
}

TEST_F(TextViewPart, FontInALocalFileWindowDisablesTheToggle) {
    w.Text1.setText("/home/me/notes.txt");
    cd.fontAnswers.push_back(FakeCommonDialog::FontChoice{"Mono", 9});

    w.fonter.click();
    // With a local path in the box, choosing a font disables the toggle; compare the cancelled
    // font dialog below, which leaves it enabled.
    EXPECT_FALSE(w.so.enabled());
    EXPECT_FALSE(seenWebAddress());
    EXPECT_EQ(text2.selection.fontName, "Mono");
}


TEST_F(TextViewPart, CancelledColourAndFontDialogsChangeNothing) {
    w.Text1.setText("/home/me/notes.txt");
    cd.colorAnswers = {std::nullopt, std::nullopt};
    cd.fontAnswers = {std::nullopt};

    w.bkcolor.click();
    w.txtcolor.click();
    w.fonter.click();
    // The background, text colour and font dialogs are each shown once, in the order clicked.
    EXPECT_EQ(cd.shown, (std::vector<std::string>{"Color", "Color", "Font"}));
    EXPECT_FALSE(text2.formatted);
    EXPECT_EQ(text2.backColor, std::nullopt);
    // No dialog was answered, so the toggle keeps its state.
    EXPECT_TRUE(w.so.enabled());
}


TEST_F(TextViewPart, ThePlainTextFileOfAnRtfIsSavedToDirectlyThen) {
    const auto path = doc("letter.rtf", "{\\rtf1 Hello\\par}");
    const auto proposed = (docs.path() / "letter.txt").string();
    // The open dialog picks letter.rtf; the save dialog is answered with the proposed letter.txt.
    cd.fileAnswers = {path, proposed};
    w.loadtxt.click();
    w.sa.click();
    // The RTF is saved as its plain text: "Hello", a line end for \par, then a final line end.
    ASSERT_EQ(readFile(proposed), "Hello\r\n\r\n");
    w.sa.click();
    // The second save writes letter.txt directly: the open and first save dialogs are the only two
    // shown.
    EXPECT_EQ(cd.shown.size(), 2u);
}

}  // namespace
}  // namespace obre::browser
