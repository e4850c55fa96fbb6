/*
 * Runs the launcher. On load it sets the version caption, counts the load in gen.twk and empties
 * temp.twk. Search checks the typed category and password against the category's file, then writes
 * the category into temp.twk before showing the search window, which reads it from there. The
 * other buttons hide the launcher in favour of the creation window, or end the program after
 * opening the update page.
 */
#include "bookmarks/main.h"

#include "bookmarks/CategoryFile.h"
#include "bookmarks/Messages.h"
#include "bookmarks/create.h"
#include "bookmarks/searcher.h"
#include "platform/ProgramServices.h"
#include "settings/Files.h"
#include "settings/StoredPassword.h"

namespace obre::bookmarks {

using platform::Rect;

main::main(platform::ProgramServices& program)
    : Form("main", "Launcher", 5400, 3240),
      Label1("Label1", "Ombrel's Internet Bookmark", Rect{240, 120, 4920, 375}),
      Label2("Label2", "By tarquen", Rect{240, 540, 4920, 255}),
      name0("name", "Catergory name:", Rect{240, 930, 1500, 255}),
      Text1("Text1", "default", Rect{1800, 900, 3360, 315}),
      name1("name", "Password:", Rect{240, 1350, 1500, 255}),
      Text2("Text2", "", Rect{1800, 1320, 3360, 315}),
      Command1("Command1", "Search For Bookmarks", Rect{240, 1800, 2400, 375}),
      Command2("Command2", "Edit/ create new catergory", Rect{2760, 1800, 2400, 375}),
      Command4("Command4", "Check For Updates (You must be online)", Rect{240, 2280, 4920, 375}),
      Label4("Label4", "", Rect{240, 2820, 2400, 255}),
      Label3("Label3", "", Rect{2760, 2820, 2400, 255}),
      program_(program) {
    // Masks the typed password with asterisks.
    Text2.passwordChar = '*';
    // What a screen reader calls the boxes, and the labels until they get their captions.
    Text1.accessibleName = "Category name";
    Text2.accessibleName = "Password";
    Label4.accessibleName = "Counter";
    Label3.accessibleName = "Version";
    add({&Label1, &Label2, &name0, &Text1, &name1, &Text2, &Command1, &Command2, &Command4, &Label4, &Label3});
    Label3.onClick = [this] { Label3_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
}

void main::Form_Load() {
    appFolder = program_.folders().app;
    // The caption is set through the click handler, so a click on the label restores the same
    // text.
    Label3_Click();
    Label4.setCaption("Counter: " + std::to_string(countLauncherLoad(appFolder)));
    (void)emptyWorkFile(appFolder);
}

void main::Label3_Click() { Label3.setCaption("Version 3.0"); }

void main::Command1_Click() {
    auto& host = program_.host();
    const auto& category = Text1.text();
    // Checks run in this order: a usable file name, no quote, a readable header, then the
    // password. The first failure is shown and the launcher stays as it is.
    const auto file = categoryFile(appFolder, category);
    if (!file) return host.MsgBox(refusedCategoryName(category));
    if (!settings::storableAsText(category)) return host.MsgBox(kQuoteInCategoryName);
    const auto reader = CategoryReader::open(*file);
    if (!reader) return host.MsgBox(kCategoryNotFound);

    if (!settings::passwordMatches(reader->header().password, Text2.text())) return host.MsgBox("Invalid Password");

    // The search window is shown only once the hand-off is written, since it reads the category
    // from temp.twk.
    if (const auto written = handOverCategory(appFolder, category); !written) {
        return host.MsgBox(written.message(), platform::vbCritical);
    }
    program_.showSingle<searcher>();
    program_.hide(*this);
}

void main::Command2_Click() {
    (void)emptyWorkFile(appFolder);
    program_.hide(*this);
    program_.showSingle<create>();
}

void main::Command4_Click() {
    auto& host = program_.host();
    host.MsgBox("Current Version is 2.0");
    // The program ends: nothing the user typed or is downloading goes
    // unasked (Cancel anywhere keeps everything running).
    if (!program_.readyToEnd()) return;
    host.openInDefaultBrowser(std::string(settings::kUpdatePage));
    program_.endAtOnce();
}

}  // namespace obre::bookmarks
