/*
 * Runs the creation window. On load it empties temp.twk, and each of its two buttons loads one
 * entry window through the same startEntry step: adder for Create, adder2 for Add on.
 */
#include "bookmarks/create.h"

#include "bookmarks/CategoryFile.h"
#include "bookmarks/adder.h"
#include "bookmarks/adder2.h"
#include "platform/ProgramServices.h"

namespace obre::bookmarks {

using platform::Rect;

create::create(platform::ProgramServices& program)
    : Form("create", "Create Sites List", 3960, 2040),
      Label1("Label1", "Creation of Catergory", Rect{240, 120, 3480, 375}),
      Label2("Label2", "Number of sites:", Rect{240, 660, 1500, 255}),
      no("no", "", Rect{1800, 630, 1920, 315}),
      Command1("Command1", "Create", Rect{240, 1320, 1680, 375}),
      add("add", "Add on", Rect{2040, 1320, 1680, 375}),
      program_(program) {
    no.accessibleName = "Number of sites";
    // `add` the button hides Form::add.
    Form::add({&Label1, &Label2, &no, &Command1, &add});
    Command1.onClick = [this] { Command1_Click(); };
    add.onClick = [this] { add_Click(); };
}

void create::Form_Load() {
    appFolder = program_.folders().app;
    (void)emptyWorkFile(appFolder);
}

template <typename Entry>
void create::startEntry() {
    auto& entry = program_.loadSingle<Entry>();
    // Loading runs the entry's Form_Load, which may unload the window or end the program. Only a
    // window that is still loaded is shown; otherwise this window stays visible.
    if (program_.ended() || !program_.isLoaded(entry)) return;
    program_.hide(*this);
    program_.show(entry);
}

void create::Command1_Click() { startEntry<adder>(); }

void create::add_Click() { startEntry<adder2>(); }

}  // namespace obre::bookmarks
