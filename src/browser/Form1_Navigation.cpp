// The address box, the Go command, Home and the toolbar.
#include "browser/ContentGuard.h"
#include "browser/Form1.h"
#include "browser/Program.h"
#include "browser/SearchQuery.h"
#include "browser/WebAddress.h"
#include "settings/Files.h"

namespace obre::browser {

namespace sf = obre::settings;

namespace {
constexpr const char* kAccessWordKey = "AccessWord";
}

void Form1::showBlocked() { host().MsgBox(guard::kBlockedMessage, platform::vbCritical, guard::kBlockedTitle); }

void Form1::recordHistory(const std::string& text) {
    (void)appFile(sf::kHistoryFile).append(text);
    Text1.addItem(text);
}

void Form1::go_Click() {
    if (autoBlock) {
        if (guard::hasKeyword(Text1.text())) return showBlocked();
        if (!pageCheck()) return;
    }
    if (manualBlock && guard::hitsBlockedSite(Text1.text(), blockedSites)) return showBlocked();

    const std::string accessWord =
        host().GetSetting("Settings", kAccessWordKey).value_or(std::string(sf::kNoPasswordMarker));
    if (Text1.text() == accessWord) {
        f.setVisible(true);
        return;
    }

    so.setEnabled(true);
    if (isWebAddress(Text1.text())) {
        isWebPage = true;
        so.setCaption("Text");
    }
    so.setCaption("Text");
    Timer1.setEnabled(true);
    probar.setVisible(true);

    bool navigate = true;
    if (Text1.text().find('.') == std::string::npos) {
        auto reader = appFile(sf::kSearchFile).read();
        std::optional<std::string> code, prefix, suffix;
        if (reader) {
            code = reader->next();
            prefix = reader->next();
            suffix = reader->next();
        }
        if (code && prefix && suffix) {
            Text1.setText(*prefix + formEncode(Text1.text()) + *suffix);
        } else {
            host().MsgBox("Please select a search engine.", platform::vbOKOnly, "Search Failure");
            probar.setVisible(false);
            program_.showOptions();
            navigate = false;
        }
    }
    if (navigate) {
        Text2.setVisible(false);
        web.setVisible(true);
        web.Navigate(Text1.text());
    }

    pageViewOn = web.visible();
    for (platform::Control* tool : std::initializer_list<platform::Control*>{&Frame1, &Frame2, &txtcolor, &bkcolor, &fonter}) {
        tool->setVisible(!pageViewOn);
    }
    if (!Text1.text().empty()) recordHistory(Text1.text());
}

void Form1::Text1_KeyPress(int keyAscii) {
    if (keyAscii == 13) go_Click();
}

void Form1::home_Click() {
    // An unreadable homepage file leaves the window's own start page.
    if (auto homepage = sf::firstField(appFile(sf::kHomepageFile).read())) startPage = *homepage;
    web.Navigate(startPage);
    Text1.setText(startPage);
}

void Form1::tbtoolbar_ButtonClick(const std::string& key) {
    if (guard::addressBlocked(Text1.text(), autoBlock, manualBlock, blockedSites)) return showBlocked();
    webAddressTestDisabling();
    Timer1.setEnabled(true);
    if (key == "Back") {
        web.GoBack();
    } else if (key == "Forward") {
        web.GoForward();
    } else if (key == "Stop") {
        web.Stop();
        setCaption(web.LocationName() + kTitleSuffix);
    } else if (key == "Refresh") {
        web.Refresh2(3);
    }
    probar.setVisible(false);
    pageViewOn = so.caption() == "Text";
    if (Text1.text().empty()) Text1.setText(std::string(sf::kNewSession));
    recordHistory(Text1.text());
}

}  // namespace obre::browser
