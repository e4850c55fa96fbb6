// The toolbar: Back, Forward, Stop and Refresh.
#include "browser/Form1.h"
#include "settings/Files.h"

namespace obre::browser {

namespace {
// A complete reload that bypasses the cache.
constexpr int kRefreshCompletely = 3;
}  // namespace

void Form1::tbtoolbar_ButtonClick(const std::string& key) {
    if (guard_.refusesAddress(Text1.text())) return;
    textView_.webAddressTestDisabling();
    Timer1.setEnabled(true);
    // A command that goes to a page hands the address box back to the page's events.
    if (key != "Stop") Text1.takeUserEdit();
    if (key == "Back") {
        web.GoBack();
    } else if (key == "Forward") {
        web.GoForward();
    } else if (key == "Stop") {
        web.Stop();
        showTitle();
    } else if (key == "Refresh") {
        web.Refresh2(kRefreshCompletely);
    }
    probar.setVisible(false);
    if (Text1.text().empty()) Text1.setText(std::string(settings::kNewSession));
    recordHistory(Text1.text());
}

}  // namespace obre::browser
