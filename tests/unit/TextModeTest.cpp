// The browser window's text mode: the view toggle, Open File, Save File,
// HTML Format with its backup, fonts and colours.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "fakes/TestProgram.h"
#include "platform/Host.h"
#include "textmode/TextFile.h"

namespace obre::browser {
namespace {

namespace fs = std::filesystem;
using fakes::FakeCommonDialog;
using fakes::FakeRichTextBox;
using fakes::FakeWebBrowser;
using fakes::Message;
using fakes::readFile;
using fakes::TempDir;
using fakes::TestProgram;

// Each test gets a fresh TestProgram with one window already open and an empty temporary folder
// for user files. The fakes behind that window are reached through the references below.
class TextMode : public ::testing::Test {
protected:
    // Every window has seen a web address once it has started (its address
    // box's design text is one): its text view is a source viewer. The text
    // view of a window that has seen none is tested on the part itself.
    TextMode() : w(tp.openWindow()) {}

    // Members are built in declaration order, so tp must come before w for the constructor's
    // tp.openWindow() to work, and web, text2 and cd read w, so they must come after it;
    // reordering these fields would touch an unbuilt object.
    TestProgram tp;
    TempDir docs;  // the user's own files
    Form1& w;
    FakeWebBrowser& web = TestProgram::web(w);
    FakeRichTextBox& text2 = TestProgram::text2(w);
    FakeCommonDialog& cd = TestProgram::cd(w);

    // Writes contents to name under the temporary folder, first creating any subfolders the name
    // holds (so "site/index.html" makes site/), and returns the full path as a string ready to
    // queue as a dialog answer.
    std::string doc(const std::string& name, const std::string& contents) {
        const auto path = docs.path() / name;
        fs::create_directories(path.parent_path());
        fakes::writeFile(path, contents);
        return path.string();
    }
    // The expected location of a backup file: the program folder that tp.app resolves, not the
    // user's temporary folder.
    std::string backupPath(const std::string& name) const { return tp.app(name).string(); }
    const std::vector<Message>& messages() const { return tp.host.messages; }
    bool seenWebAddress() const { return w.textView().seenWebAddress(); }
    bool untitled() const { return w.textView().untitled(); }

    // Checks every visible sign of one view at once. page true expects the web control shown, the
    // text box hidden, the caption "Text", panel 4 reading "Html Mode" and the two frames, font
    // and colour buttons hidden; false expects each of these reversed.
    void expectView(bool page) {
        EXPECT_EQ(w.so.caption(), page ? "Text" : "Html");
        EXPECT_EQ(w.web.visible(), page);
        EXPECT_EQ(w.Text2.visible(), !page);
        EXPECT_EQ(w.pageViewShown(), page);
        EXPECT_EQ(w.StatusBar1.panel(4), page ? "Html Mode" : "Text Mode");
        // Each text-only tool is checked on its own and its name is streamed into the failure, so
        // a failed expectation says which control was left in the wrong state.
        for (const platform::Control* tool : std::initializer_list<const platform::Control*>{
                 &w.Frame1, &w.Frame2, &w.fonter, &w.txtcolor, &w.bkcolor}) {
            EXPECT_EQ(tool->visible(), !page) << tool->name();
        }
    }
};

// --- The view toggle -------------------------------------------------------

TEST_F(TextMode, WebWindowShowsTheSourceBothWaysAndNeverSaves) {
    // Guards the premise: without a seen web address the window would take the other text-view
    // branch and the rest would check the wrong behaviour.
    ASSERT_TRUE(seenWebAddress());
    w.Text1.setText("http://Example.COM/Page");
    web.source = "<head></head><body>Hi</body>";
    // Recorded so the end can prove the round trip loaded no page.
    const auto navigations = web.navigated.size();

    w.so.click();
    expectView(false);
    EXPECT_EQ(w.StatusBar1.panel(4), "Text Mode");
    EXPECT_EQ(text2.text(), "<head></head><body>Hi</body>");

    // Text put in the box here is not kept: on return the box shows the page source again, no file
    // dialog was shown and no message appeared.
    text2.setText("typed, never saved");
    w.so.click();
    expectView(true);
    EXPECT_EQ(w.StatusBar1.panel(4), "Html Mode");
    EXPECT_EQ(text2.text(), "<head></head><body>Hi</body>");
    EXPECT_EQ(w.Text1.text(), "http://example.com/page");
    EXPECT_EQ(web.navigated.size(), navigations);
    EXPECT_TRUE(cd.shown.empty());
    EXPECT_TRUE(messages().empty());
}

// Under the automatic block a page's source with a blocked word is refused
// on its way into the text view; the program goes on.
TEST_F(TextMode, APageSourceWithABlockedWordStaysOutOfTheTextView) {
    // The setting file is written before a second window opens, so that window starts with the
    // automatic block on; the fixture's window was opened earlier and is not used here.
    tp.writeSystem("psset1.dat", "\"true\"\r\n");
    Form1& guarded = tp.openWindow();
    guarded.Text1.setText("http://example.com/");
    TestProgram::web(guarded).source = "<p>they were naked</p>";
    TestProgram::text2(guarded).setText("before");
    // The source must be refused: the box keeps "before", exactly one message "Site Not Allowed!"
    // is shown, and the program must not have ended.
    guarded.so.click();
    EXPECT_EQ(TestProgram::text2(guarded).text(), "before");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front().text, "Site Not Allowed!");
    EXPECT_FALSE(tp.program->ended());
}

// While the page reports it is still loading, the view still switches to text but the box keeps
// its old contents rather than a half-loaded source.
TEST_F(TextMode, PageStillLoadingKeepsTheText) {
    web.source = "<body>new</body>";
    web.readyState = platform::kReadyStateLoading;
    text2.setText("before");
    w.so.click();
    EXPECT_EQ(text2.text(), "before");
    expectView(false);
}

TEST_F(TextMode, FileAddressShowsTheFileRawText) {
    const auto path = doc("site/index.html", "<p>raw</p>\n");
    ASSERT_TRUE(path.starts_with("/"));
    w.Text1.setText("file://" + path);
    web.source = "<body>serialised</body>";

    w.so.click();
    EXPECT_EQ(w.Text1.text(), path);
    EXPECT_EQ(text2.text(), "<p>raw</p>");
    expectView(false);
}

TEST_F(TextMode, UpperCaseSchemeIsLeftAndTheTextKept) {
    const auto path = doc("index.html", "<p>raw</p>\n");
    w.Text1.setText("FILE://" + path);
    web.source = "<body>source</body>";

    w.so.click();
    EXPECT_EQ(w.Text1.text(), "FILE://" + path);
    EXPECT_EQ(text2.text(), "<body>source</body>");
    expectView(false);
}

// --- Open File -------------------------------------------------------------

struct OpenCase {
    // The file name created and chosen in the dialog; it is also turned into the case's test name.
    const char* name;
    // Whether the file is expected to open in the page view (and navigate) rather than in the text
    // view.
    bool pageView;
};

class OpenFile : public TextMode, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenFile, HtmlOpensInThePageAnyOtherInTheText) {
    const auto path = doc(GetParam().name, "<html>x</html>\r\n");
    w.setCaption("Old - OBRE");
    cd.fileAnswers.push_back(path);
    const auto navigations = web.navigated.size();

    w.loadtxt.click();
    EXPECT_EQ(w.caption(), " - OBRE");
    EXPECT_EQ(text2.text(), "<html>x</html>");
    EXPECT_EQ(w.Text1.text(), path);
    EXPECT_EQ(w.Text1.items().back(), path);
    EXPECT_FALSE(w.probar.visible());
    EXPECT_EQ(web.calls.front(), "Stop");
    expectView(GetParam().pageView);
    if (GetParam().pageView) {
        ASSERT_EQ(web.navigated.size(), navigations + 1);
        EXPECT_EQ(web.navigated.back(), "file://" + path);
    } else {
        EXPECT_EQ(web.navigated.size(), navigations);
    }
}

// "Index.HTML" shows case is ignored, "notes.html.bak" shows a name with html before another
// extension still opens as a page, and "page.htm" shows .htm opens as text.
INSTANTIATE_TEST_SUITE_P(Names, OpenFile,
                         ::testing::Values(OpenCase{"Index.HTML", true}, OpenCase{"notes.html.bak", true},
                                           OpenCase{"page.htm", false}, OpenCase{"notes.txt", false}),
                         [](const auto& p) {
                             // gtest test names may hold only letters, digits and underscores, so
                             // every other character becomes '_': "notes.html.bak" becomes
                             // "notes_html_bak". The cast avoids passing a negative char to
                             // isalnum, which is undefined.
                             std::string n = p.param.name;
                             for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

// A file that cannot be opened is named with the reason; the window stays
// as it was, in either view, and no other window opens.
struct OpenFailureCase {
    // Label for the case, printed by PrintTo below.
    const char* name;
    std::function<std::string(const fs::path& docs)> make;  // gives the path chosen
    std::string why;                                        // ends the message
};

// Lets gtest print a case by its label; without it gtest would fall back to dumping the struct's
// bytes, std::function included.
void PrintTo(const OpenFailureCase& c, std::ostream* out) { *out << c.name; }

class OpenFailure : public TextMode, public ::testing::WithParamInterface<OpenFailureCase> {};

// Each failure is tried twice, first in the page view and then after switching to the text view.
// The window's text, caption, address, web call log and messages are reset before each round, so
// the second round's checks cannot pass on the first round's state.
TEST_P(OpenFailure, IsNamedAndLeavesTheWindowAsItWas) {
    const auto& c = GetParam();
    // Made once, outside the loop, so both rounds choose the same file; making the pipe a second
    // time would fail and throw.
    const std::string chosen = c.make(docs.path());
    for (const bool textView : {false, true}) {
        if (textView) w.so.click();
        text2.setText("my text");
        w.setCaption("Mine - OBRE");
        w.Text1.setText("http://www.example.org/here");
        web.calls.clear();
        tp.host.messages.clear();
        cd.fileAnswers.push_back(chosen);
        // Bundles four signs of the current view into a tuple so one comparison after the click
        // shows none of them changed.
        const auto view = [&] {
            return std::tuple(w.so.caption(), w.web.visible(), w.Text2.visible(), w.StatusBar1.panel(4));
        };
        const auto before = view();

        w.loadtxt.click();
        // Exactly one message, built from the chosen path and the case's reason, with style 16 and
        // title "OBRE".
        EXPECT_EQ(messages(), (std::vector<Message>{{"The file " + chosen + " cannot be opened: " + c.why, 16, "OBRE"}}));
        EXPECT_EQ(text2.text(), "my text");
        EXPECT_EQ(w.caption(), "Mine - OBRE");
        EXPECT_EQ(w.Text1.text(), "http://www.example.org/here");
        // The page must not be stopped, since nothing was opened.
        EXPECT_TRUE(web.calls.empty()) << "the page was not stopped";
        EXPECT_EQ(view(), before);
        // A failed open must not open another window.
        EXPECT_EQ(tp.program->browserWindows().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailure,
    ::testing::Values(
        OpenFailureCase{"missing", [](const fs::path& d) { return (d / "missing.txt").string(); },
                        "No such file or directory."},
        OpenFailureCase{"folder",
                        [](const fs::path& d) {
                            fs::create_directory(d / "folder");
                            return (d / "folder").string();
                        },
                        "it is a folder."},
        OpenFailureCase{"pipe",
                        [](const fs::path& d) {
                            const auto fifo = d / "pipe.txt";
                            // A failure to make the named pipe throws, so the test errors out
                            // rather than checking some other kind of file.
                            if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
                            return fifo.string();
                        },
                        "it is a pipe, not a regular file."},
        OpenFailureCase{"device", [](const fs::path&) { return std::string("/dev/zero"); },
                        "it is a device, not a regular file."},
        OpenFailureCase{"above the limit",
                        [](const fs::path& d) {
                            // Sparse: no disk space is taken.
                            const auto big = d / "big.txt";
                            fakes::writeFile(big, "x");
                            // Grows the one-byte file to 256 × 1024 × 1024 = 268435456 bytes,
                            // which the message gives as 256.0 MiB against the 16.0 MiB limit.
                            fs::resize_file(big, 256ull * 1024 * 1024);
                            return big.string();
                        },
                        "it holds 256.0 MiB, and text mode opens files of up to 16.0 MiB."}));

// A file of exactly kLargestTextFile bytes opens with no message and every byte reaches the box,
// so a file at the limit is accepted; the "above the limit" case covers the other side.
TEST_F(TextMode, AFileJustUnderTheLimitOpens) {
    const auto path = docs.path() / "large.txt";
    fakes::writeFile(path, std::string(textmode::kLargestTextFile, 'a'));
    cd.fileAnswers.push_back(path.string());
    w.loadtxt.click();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(text2.text().size(), textmode::kLargestTextFile);
}

TEST_F(TextMode, CancelledOpenChangesNothing) {
    w.so.click();
    text2.setText("my text");
    w.setCaption("Mine - OBRE");
    w.Text1.setText("/home/me/mine.txt");
    const auto items = w.Text1.items();
    // An empty answer stands for Cancel in the fake dialog.
    cd.fileAnswers.push_back(std::nullopt);

    w.loadtxt.click();
    EXPECT_EQ(text2.text(), "my text");
    EXPECT_EQ(w.caption(), "Mine - OBRE");
    EXPECT_EQ(w.Text1.text(), "/home/me/mine.txt");
    EXPECT_EQ(w.Text1.items(), items);
    // No Stop either: the cancel returns before anything touches the page.
    EXPECT_TRUE(web.calls.empty());
    expectView(false);
}

// --- Save File -------------------------------------------------------------

// A window that has seen a web address saves through the dialog, whether
// the text has a name or not, and takes the name chosen.
struct SaveCase {
    // Case label, also used as the test name.
    const char* name;
    // Whether the text is made untitled (Command3) before saving.
    bool untitled;
    // Whether the address box is left empty when saving.
    bool emptyAddress;
};

class SaveFile : public TextMode, public ::testing::WithParamInterface<SaveCase> {};

// In all four combinations the save goes through one Save dialog only. It writes the text with an
// added CRLF ("new text" becomes "new text\r\n"), leaves the file at the address untouched, and
// afterwards the chosen path is the address and the text is no longer untitled.
TEST_P(SaveFile, GoesThroughTheDialog) {
    const auto& c = GetParam();
    const auto address = doc("a.txt", "old\r\n");
    const auto chosen = (docs.path() / "chosen.txt").string();
    const std::string named = c.emptyAddress ? "" : address;
    w.Text1.setText(named);
    w.so.click();
    if (c.untitled) {
        w.Command3.click();  // New in the text view: an untitled text
        // Set again after Command3, so each case starts from its own address whatever Command3 did
        // to the box.
        w.Text1.setText(named);
    }
    // Guards that the setup produced the intended kind of text before the save is checked.
    ASSERT_EQ(untitled(), c.untitled);
    text2.setText("new text");
    cd.fileAnswers.push_back(chosen);

    w.sa.click();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(readFile(chosen), "new text\r\n");
    EXPECT_EQ(readFile(address), "old\r\n");
    EXPECT_EQ(cd.shown, std::vector<std::string>{"Save"});
    EXPECT_EQ(w.Text1.text(), chosen);
    EXPECT_FALSE(untitled());
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFile,
                         ::testing::Values(SaveCase{"titled", false, false}, SaveCase{"untitled", true, false},
                                           SaveCase{"titled_empty", false, true},
                                           SaveCase{"untitled_empty", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Cancelling the name dialog for an untitled text writes no file, keeps the typed address, and
// leaves the text untitled.
TEST_F(TextMode, CancelledSaveWritesNothingAndKeepsTheAddress) {
    w.Text1.setText("");
    w.so.click();
    w.Command3.click();  // an untitled text: Save asks for a name
    w.Text1.setText("http://www.example.com/page");
    cd.fileAnswers.push_back(std::nullopt);

    w.sa.click();
    EXPECT_EQ(cd.shown, std::vector<std::string>{"Save"});
    EXPECT_EQ(w.Text1.text(), "http://www.example.com/page");
    EXPECT_TRUE(untitled());
    // The user's folder must still be empty, so nothing at all was written there.
    EXPECT_TRUE(fs::is_empty(docs.path()));
}

// Choosing a folder as the target gives one message naming the path and the system reason, and the
// text in the box is kept.
TEST_F(TextMode, ASaveOntoAFolderIsRefusedWithFileAndReason) {
    const auto folder = (docs.path() / "folder").string();
    fs::create_directory(folder);
    w.so.click();
    text2.setText("text");
    cd.fileAnswers.push_back(folder);
    w.sa.click();
    EXPECT_EQ(messages(), (std::vector<Message>{{"Could not write " + folder + ": Is a directory.", 16, "OBRE"}}));
    EXPECT_EQ(text2.text(), "text");
}

// --- HTML Format -----------------------------------------------------------

struct BackupCase {
    // Page title the fake web control reports.
    const char* title;
    // Backup file name expected in the program folder for that title.
    const char* name;
};

class Backup : public TextMode, public ::testing::WithParamInterface<BackupCase> {};

// The backup is written as plain text, with each LF turned into CRLF and a CRLF added at the end.
// One message names its full path. The box keeps its text but loses its formatting, the caption
// becomes "Don't Format", and the progress bar ends hidden at 100.
TEST_P(Backup, LandsInTheProgramFolderAndDropsTheFormatting) {
    web.locationName = GetParam().title;
    text2.setText("keep me\nsecond");
    text2.setSelFontName("Serif");

    w.f.click();
    EXPECT_EQ(tp.readApp(GetParam().name), "keep me\r\nsecond\r\n");
    EXPECT_EQ(messages(),
              (std::vector<Message>{{"Backup is created at " + backupPath(GetParam().name), 64, "Backup"}}));
    EXPECT_EQ(text2.text(), "keep me\nsecond");
    EXPECT_FALSE(text2.formatted);
    EXPECT_EQ(w.f.caption(), "Don't Format");
    EXPECT_FALSE(w.probar.visible());
    EXPECT_EQ(w.probar.value(), 100);
}

// Characters other than letters and digits become '_': "../../x" gives "bkup____x.txt", "a/b"
// gives "bkupa_b.txt" and "con:?" gives "bkupcon__.txt", while an empty title gives "bkup.txt".
INSTANTIATE_TEST_SUITE_P(Titles, Backup,
                         ::testing::Values(BackupCase{"Home", "bkupHome.txt"}, BackupCase{"", "bkup.txt"},
                                           BackupCase{"../../x", "bkup____x.txt"}, BackupCase{"a/b", "bkupa_b.txt"},
                                           BackupCase{"con:?", "bkupcon__.txt"}));

// The second click only restores the caption: the backup still holds "first", the new bold text
// keeps its formatting, and no second message appears.
TEST_F(TextMode, SecondFormatClickOnlyFlipsTheCaption) {
    web.locationName = "Home";
    text2.setText("first");
    w.f.click();
    text2.setText("second");
    text2.setSelBold(true);

    w.f.click();
    EXPECT_EQ(w.f.caption(), "HTML Format");
    EXPECT_EQ(tp.readApp("bkupHome.txt"), "first\r\n");
    EXPECT_TRUE(text2.formatted);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(TextMode, BackupThatCannotBeWrittenLosesNothing) {
    web.locationName = "Home";
    // A folder already at the backup path makes the write fail.
    fs::create_directory(tp.app("bkupHome.txt"));
    text2.setText("formatted");
    text2.setSelBold(true);

    // On failure nothing is lost: one error message explains it, the formatting stays, the caption
    // is unchanged and the progress bar is hidden again.
    w.f.click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              (Message{"Could not write " + tp.app("bkupHome.txt").string() +
                           ": Is a directory. The backup was not made; the text keeps its formatting.",
                       16, "Backup"}));
    EXPECT_TRUE(text2.formatted);
    EXPECT_EQ(text2.text(), "formatted");
    EXPECT_EQ(w.f.caption(), "HTML Format");
    EXPECT_FALSE(w.probar.visible());
}

// A 300-character title is cut so the whole name is 4 + 247 + 4 = 255 characters; the message must
// use the same style as a successful backup.
TEST_F(TextMode, BackupNamedAfterTheTitleAsLongAsItMayBe) {
    web.locationName = std::string(300, 't');
    text2.setText("x");
    w.f.click();
    const std::string name = "bkup" + std::string(247, 't') + ".txt";
    EXPECT_EQ(tp.readApp(name), "x\r\n");
    EXPECT_EQ(messages().at(0).style, 64);
}

// --- Fonts and colours -----------------------------------------------------

TEST_F(TextMode, ColoursGoToTheBoxAndTheSelection) {
    // Answers are used in order: the first by the background button, the second by the text colour
    // button.
    cd.colorAnswers = {0x00FF00, 0x0000FF};
    w.bkcolor.click();
    EXPECT_EQ(text2.backColor, 0x00FF00u);
    // The background colour must not spill onto the selection.
    EXPECT_EQ(text2.selection.color, std::nullopt);
    w.txtcolor.click();
    EXPECT_EQ(text2.selection.color, 0x0000FFu);
    EXPECT_EQ(text2.backColor, 0x00FF00u);
}

// The colour dialog last chose the background; the font dialog starts from
// the selected text's own colour, so OK keeps the text readable.
TEST_F(TextMode, FontAfterBackgroundColourStartsFromTheTextsColour) {
    // One scenario: an optional text colour set first, the colour picked in the font dialog (empty
    // means left as shown), the colour the font dialog must start from, and the colour the
    // selection must end with.
    struct Case {
        const char* what;
        std::optional<platform::Color> textColour;  // Text Colour on the selection first
        std::optional<platform::Color> chosen;      // nothing: left as shown
        platform::Color shown, applied;
    };
    const Case cases[] = {
        {"text without colour, colour left", std::nullopt, std::nullopt, 0x000000, 0x000000},
        {"coloured text, colour left", 0x123456, std::nullopt, 0x123456, 0x123456},
        {"coloured text, red chosen", 0x123456, 0xFF0000, 0x123456, 0xFF0000},
    };
    // All cases run on the same window in turn, so each one sets the text again and queues its own
    // answers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text2.setText("some words");
        if (c.textColour) {
            cd.colorAnswers.push_back(*c.textColour);
            w.txtcolor.click();
        }
        // The background is always the last colour chosen before the font dialog, so a dialog that
        // reused its last colour would start from the background.
        cd.colorAnswers.push_back(0x000080);
        w.bkcolor.click();
        // The third flag is the one the check below expects to become the selection's underline.
        cd.fontAnswers.push_back(FakeCommonDialog::FontChoice{"Serif", 12, false, false, true, false, c.chosen});

        w.fonter.click();
        // The starting colour is the selection's own colour, or 0x000000 when it has none, never
        // the background just chosen.
        EXPECT_EQ(cd.fontColorShown, c.shown);
        EXPECT_EQ(text2.selection.color, c.applied);
        EXPECT_EQ(text2.selection.underline, true);
        EXPECT_EQ(text2.backColor, 0x000080u);
    }
}

TEST_F(TextMode, CancelledFontDialogLeavesTheColourDialogsColour) {
    w.Text1.setText("http://www.example.net/");
    text2.textColor = 0xFFFFFF;
    // Only the first answer is used, by the background click.
    cd.colorAnswers = {0x008000, std::nullopt};
    cd.fontAnswers = {std::nullopt};
    w.bkcolor.click();
    w.fonter.click();
    // Even when the font dialog is cancelled it started from the text colour 0xFFFFFF, yet the
    // dialog's colour afterwards is the background's 0x008000 again, and the selection gains no
    // colour.
    EXPECT_EQ(cd.fontColorShown, 0xFFFFFFu);
    EXPECT_EQ(cd.color, 0x008000u);
    EXPECT_EQ(text2.selection.color, std::nullopt);
}

// The dialog offers its sixteen colours and the one it starts from, and the
// effects only with their flag: the fake refuses any other answer.
TEST_F(TextMode, FontDialogGivesOnlyWhatItOffers) {
    // Checks the fake itself, on its own instance, so the other tests can rely on its refusals.
    FakeCommonDialog dialog;
    dialog.Flags = platform::cdlCFEffects;
    dialog.color = 0x123456;
    dialog.fontAnswers = {FakeCommonDialog::FontChoice{"Serif", 9, false, false, false, false, 0x654321}};
    // 0x654321 is neither the starting colour nor one the fake offers, so the fake throws.
    EXPECT_THROW(dialog.ShowFont(), std::logic_error);
    dialog.fontAnswers = {FakeCommonDialog::FontChoice{"Serif", 9, false, false, false, false, 0x123456}};
    EXPECT_TRUE(dialog.ShowFont());
    // Without the effects flag, an answer that sets an effect is refused, while one without
    // effects is accepted and leaves FontUnderline as it was.
    dialog.Flags = platform::cdlCFScreenFonts;
    dialog.fontAnswers = {FakeCommonDialog::FontChoice{"Serif", 9, false, false, true, false}};
    EXPECT_THROW(dialog.ShowFont(), std::logic_error);
    dialog.fontAnswers = {FakeCommonDialog::FontChoice{"Mono", 11}};
    dialog.FontUnderline = true;
    EXPECT_TRUE(dialog.ShowFont());
    EXPECT_EQ(dialog.FontName, "Mono");
    EXPECT_TRUE(dialog.FontUnderline);  // not offered, so left alone
    EXPECT_EQ(dialog.color, 0x123456u);
}

}  // namespace
}  // namespace obre::browser

namespace obre::browser {
namespace {

// --- Save File in the page view ------------------------------------------

TEST_F(TextMode, SaveInThePageViewWritesThePageSourceAndKeepsTheAddress) {
    w.Text1.setText("http://www.example.com/page");
    web.source = "<head></head><body>page</body>";
    const auto chosen = doc("copy.html", "old contents\r\n");
    cd.fileAnswers.push_back(chosen);
    // The queued Yes answers the replace question that follows choosing an existing file.
    tp.host.yesNoAnswers.push_back(true);
    ASSERT_EQ(w.so.caption(), "Text");

    w.sa.click();
    // The replace question names the chosen file and has style 0 and title "Save As".
    EXPECT_EQ(tp.host.questions, (std::vector<Message>{{chosen + " already exists.\nDo you want to replace it?", 0,
                                                        "Save As"}}));
    // The page source is written with a CRLF added, the address stays, and the window remains in
    // the page view.
    EXPECT_EQ(readFile(chosen), "<head></head><body>page</body>\r\n");
    EXPECT_EQ(w.Text1.text(), "http://www.example.com/page");
    EXPECT_EQ(w.so.caption(), "Text");
    EXPECT_TRUE(messages().empty());
}

TEST_F(TextMode, SaveInThePageViewWithoutSourceWritesNothing) {
    // No source at all: the save stops before any dialog, leaves the existing file as it was, and
    // shows kNoPageSource.
    web.source.reset();
    const auto chosen = doc("keep.txt", "old\r\n");
    w.sa.click();
    EXPECT_TRUE(cd.shown.empty());
    EXPECT_EQ(readFile(chosen), "old\r\n");
    EXPECT_EQ(messages(), (std::vector<Message>{{kNoPageSource, 16, "OBRE"}}));
}

// --- Edited text is not dropped without a word ----------------------------

struct EditedCase {
    const char* name;
    // The answer the fake host gives to the text-changed question.
    platform::SaveAnswer answer;
    bool replaced;  // the text went (saved first for Save)
    // Whether the chosen file exists afterwards.
    bool saved;
};

class EditedText : public TextMode, public ::testing::WithParamInterface<EditedCase> {
protected:
    // A web window in the text view with edited text; a save goes to `chosen`.
    std::string chosen;
    // Brings a web window into the text view, then makes a real edit and queues the answer. A Save
    // answer also needs a file name, queued here before any test queues its own, so it is used
    // first.
    void SetUp() override {
        chosen = (docs.path() / "edited.txt").string();
        w.Text1.setText("http://www.example.com/");
        web.source = "source";
        w.so.click();
        ASSERT_EQ(text2.text(), "source");
        // type rather than setText: this is the edit the question is about.
        text2.type("my edit");
        tp.host.saveAnswers.push_back(GetParam().answer);
        if (GetParam().answer == platform::SaveAnswer::Save) cd.fileAnswers.push_back(chosen);
    }
    // Exactly one text-changed question is expected. The text is either replaced by the action's
    // own result or still "my edit", and the chosen file exists only after Save, holding the edit
    // with a CRLF added.
    void expectOutcome(const std::string& replacement) {
        const auto& c = GetParam();
        EXPECT_EQ(tp.host.saveQuestions,
                  (std::vector<Message>{{kTextChangedQuestion, 0, "OBRE"}}));
        EXPECT_EQ(text2.text(), c.replaced ? replacement : "my edit");
        EXPECT_EQ(fs::exists(chosen), c.saved);
        if (c.saved) {
            EXPECT_EQ(readFile(chosen), "my edit\r\n");
        }
    }
};

TEST_P(EditedText, ViewToggleAsks) {
    w.so.click();
    expectOutcome("source");
    // When the edit is kept (Cancel) the window stays in the text view; otherwise it switches to
    // the page view.
    EXPECT_EQ(w.so.caption(), GetParam().replaced ? "Text" : "Html");
}

TEST_P(EditedText, OpenFileAsks) {
    const auto other = doc("other.txt", "other\r\n");
    // A file is queued only when the text is replaced, since Cancel stops before the open dialog;
    // after Save the save's name is used first, then this one.
    if (GetParam().replaced) cd.fileAnswers.push_back(other);
    w.loadtxt.click();
    expectOutcome("other");
}

TEST_P(EditedText, NewAsks) {
    w.Command3.click();
    // Replacing with New leaves an empty box.
    expectOutcome("");
}

TEST_P(EditedText, ClosingAsks) {
    // Closing may go on after Save or Discard but not after Cancel; the box still holds the edit
    // in every case.
    EXPECT_EQ(w.Form_QueryUnload(), GetParam().replaced);
    expectOutcome("my edit");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EditedText,
    ::testing::Values(EditedCase{"save", platform::SaveAnswer::Save, true, true},
                      EditedCase{"discard", platform::SaveAnswer::Discard, true, false},
                      EditedCase{"cancel", platform::SaveAnswer::Cancel, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Three changes of view with loaded but unedited text, then an edit that is saved before closing:
// none of these steps may ask about the text.
TEST_F(TextMode, UneditedOrSavedTextIsNotAskedAbout) {
    w.Text1.setText("http://www.example.com/");
    web.source = "source";
    w.so.click();
    w.so.click();  // loaded, not edited: no question (FakeHost throws on one)
    w.so.click();
    text2.type("edit");
    cd.fileAnswers.push_back((docs.path() / "saved.txt").string());
    // Once saved, the edit no longer counts, so closing is allowed without a question.
    w.sa.click();
    EXPECT_TRUE(w.Form_QueryUnload());
    EXPECT_TRUE(tp.host.saveQuestions.empty());
}

// --- RTF files are not overwritten with plain text ------------------------

// Whatever the window showed before: a window that has seen no web address
// saves to the file directly, one that has asks for a name; both propose the
// plain text name, and plain text goes over the RTF file only after a warning.
TEST_F(TextMode, AnRtfFileIsNotOverwrittenWithPlainTextUnasked) {
    const std::string rtf = "{\\rtf1\\ansi {\\b Dear} friend\\par}";
    // The upper-case extension checks that RTF is recognised regardless of case.
    const auto path = doc("Letter.RTF", rtf);
    // The name a save proposes: the same file with a .txt extension.
    const auto proposed = (docs.path() / "Letter.txt").string();
    cd.fileAnswers.push_back(path);
    // Opening the RTF file leaves the box formatted, which is what the later saves must protect.
    w.loadtxt.click();
    ASSERT_TRUE(text2.formatted);

    // Cancelling the first save shows the dialog proposing Letter.txt and writes nothing anywhere.
    cd.fileAnswers.push_back(std::nullopt);  // cancelled: nothing is written
    w.sa.click();
    // The dialog history is the one Open and then one Save.
    EXPECT_EQ(cd.shown, (std::vector<std::string>{"Open", "Save"}));
    EXPECT_EQ(cd.fileNamesShown.back(), proposed);
    EXPECT_EQ(readFile(path), rtf);
    EXPECT_FALSE(fs::exists(proposed));

    // The RTF file's own name chosen: a warning first; No keeps the file.
    cd.fileAnswers.push_back(path);
    // No to the warning keeps the RTF file byte for byte.
    tp.host.yesNoAnswers.push_back(false);
    w.sa.click();
    ASSERT_EQ(tp.host.questions.size(), 1u);
    EXPECT_EQ(tp.host.questions[0].text,
              path + " is an RTF file. Saved as plain text, its formatting will be lost.\nDo you want to replace it?");
    EXPECT_EQ(readFile(path), rtf);

    // Choosing the proposed name writes the plain text there: the paragraph end and the added line
    // ending give "Dear friend\r\n\r\n", the RTF file is untouched and the address becomes the new
    // path.
    cd.fileAnswers.push_back(proposed);
    w.sa.click();
    EXPECT_EQ(readFile(path), rtf);
    EXPECT_EQ(readFile(proposed), "Dear friend\r\n\r\n");
    EXPECT_EQ(w.Text1.text(), proposed);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace obre::browser
