#include "bookmarks/searcher.h"

#include <algorithm>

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
      launchTimer("launchTimer", 0),
      program_(program) {
    l.setEnabled(false);
    launchTimer.setEnabled(false);
    lbls.accessibleName = "Website label";
    add({&Label1, &lbls, &ss, &l, &launchTimer});
    ss.onClick = [this] { ss_Click(); };
    lbls.onKeyPress = [this](int key) { lbls_KeyPress(key); };
    l.onClick = [this] { l_Click(); };
    launchTimer.onTimer = [this] { launchTimer_Timer(); };
}

void searcher::Form_Load() { appFolder = program_.folders().app; }

void searcher::Form_Unload() {
    launchTimer.setEnabled(false);
    while (!pending_.empty()) {
        const auto launch = std::move(pending_.front());
        pending_.pop_front();
        openLaunched(launch);
    }
}

void searcher::ss_Click() { search(); }

void searcher::lbls_KeyPress(int keyAscii) {
    if (keyAscii == kEnter) search();
}

void searcher::search() {
    auto& host = program_.host();
    const auto category = handedCategory(appFolder);
    // The search text as the window keeps it: lower case, the case in which
    // labels are compared.
    lbls.setText(settings::textLower(lbls.text()));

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
    pending_.push_back({foundAddress, program_.host().now()});
    program_.holdOpen();
    program_.hide(*this);
    l.setEnabled(false);
    lbls.setText("");
    armLaunchTimer();
}

void searcher::launchTimer_Timer() {
    if (program_.ended()) return;
    // A monotonic clock, so the pause is the same across midnight or a
    // change of the system time; a timer that fires early waits on.
    const auto now = program_.host().now();
    while (!pending_.empty() && now - pending_.front().clicked > kLaunchPause) {
        const auto launch = std::move(pending_.front());
        pending_.pop_front();
        openLaunched(launch);
        if (program_.ended()) return;
    }
    armLaunchTimer();
}

void searcher::armLaunchTimer() {
    if (pending_.empty()) return launchTimer.setEnabled(false);
    using std::chrono::milliseconds;
    const auto left = pending_.front().clicked + kLaunchPause - program_.host().now();
    // Whole milliseconds, rounded up, and one more: the pause is over only
    // when more than kLaunchPause has passed.
    const auto ms = std::chrono::ceil<milliseconds>(left) + milliseconds(1);
    launchTimer.setInterval(static_cast<int>(std::max(ms, milliseconds(1)).count()));
    launchTimer.setEnabled(true);
}

void searcher::openLaunched(const PendingLaunch& launch) {
    // The hand-off is written only now, just before the window that takes
    // it opens: meanwhile another window may have handed off an address of
    // its own (New), and taken it.
    auto& host = program_.host();
    const auto handOff = appFolder.file(settings::kHandOffFile);
    if (const auto written = handOff.replace({settings::Field::text(launch.address).encoded()}); !written) {
        host.MsgBox(written.message(), platform::vbCritical);
    } else {
        program_.openBrowser();
    }
    program_.releaseHold();
}

}  // namespace obre::bookmarks
