#include "bookmarks/searcher.h"

#include "bookmarks/CategoryFile.h"
#include "bookmarks/Messages.h"
#include "bookmarks/SiteSearch.h"
#include "platform/ProgramServices.h"
#include "settings/Files.h"
#include "settings/TextCase.h"

namespace obre::bookmarks {

using platform::Rect;

namespace {
constexpr int kEnter = 13;
}

searcher::searcher(platform::ProgramServices& program)
    : Form("searcher", "Searcher", 4440, 1380),
      Label1("Label1", "Website containing Label:", Rect{120, 120, 4200, 255}),
      lbls("lbls", "", Rect{120, 420, 4200, 315}),
      ss("ss", "Search", Rect{120, 870, 2040, 375}),
      l("l", "Launch", Rect{2280, 870, 2040, 375}),
      program_(program) {
    l.setEnabled(false);
    lbls.accessibleName = "Website label";
    add({&Label1, &lbls, &ss, &l});
    ss.onClick = [this] { ss_Click(); };
    lbls.onKeyPress = [this](int key) { lbls_KeyPress(key); };
    l.onClick = [this] { l_Click(); };
}

void searcher::Form_Load() { appFolder = program_.folders().app; }

void searcher::ss_Click() { search(); }

void searcher::lbls_KeyPress(int keyAscii) {
    if (keyAscii == kEnter) search();
}

void searcher::search() {
    auto& host = program_.host();
    const auto category = handedCategory(appFolder);
    // The search text as the window keeps it: ASCII capitals lowered.
    lbls.setText(settings::asciiLower(lbls.text()));

    std::optional<CategoryReader> reader;
    if (category) {
        if (const auto file = categoryFile(appFolder, *category)) reader = CategoryReader::open(*file);
    }
    if (!reader) return host.MsgBox(kCategoryNotFound);

    const auto site = firstMatch(*reader, lbls.text());
    if (!site) return host.MsgBox("Website Not Found");
    foundAddress = site->address;
    l.setEnabled(true);
}

void searcher::l_Click() {
    auto& host = program_.host();
    const auto handOff = appFolder.file(settings::kHandOffFile);
    if (const auto written = handOff.replace({settings::Field::text(foundAddress).encoded()}); !written) {
        return host.MsgBox(written.message(), platform::vbCritical);
    }
    program_.hide(*this);

    // A monotonic clock, so the pause is the same across midnight or a
    // change of the system time.
    const auto start = host.now();
    const auto end = start + kLaunchPause + std::chrono::milliseconds(1);
    while (host.now() - start <= kLaunchPause) host.sleepUntil(end);

    program_.openBrowser();
    l.setEnabled(false);
    lbls.setText("");
}

}  // namespace obre::bookmarks
