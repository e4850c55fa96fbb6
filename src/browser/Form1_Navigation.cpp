// The address box: the Go command, the Enter key and Home.
#include "browser/ContentGuard.h"
#include "browser/Form1.h"
#include "platform/ProgramServices.h"
#include "browser/SearchQuery.h"
#include "settings/Files.h"

namespace obre::browser {

namespace sf = obre::settings;

namespace {
constexpr std::string_view kSearchFailure = "Please select a search engine.";
constexpr std::string_view kSearchFailureTitle = "Search Failure";
}  // namespace

void Form1::msgBox(const std::string& text, int style, const std::string& title) {
    ++boxesOpen_;
    host().MsgBox(text, style, title);
    --boxesOpen_;
}

void Form1::showBlocked() { msgBox(guard::kBlockedMessage, platform::vbCritical, guard::kBlockedTitle); }

void Form1::recordHistory(const std::string& text) {
    (void)appFile(sf::kHistoryFile).append(text);
    Text1.addItem(text);
}

void Form1::go_Click() {
    if (autoBlock) {
        if (guard::hasKeyword(Text1.text())) return showBlocked();
        pageCheck();
    }
    if (manualBlock && guard::hitsBlockedSite(Text1.text(), blockedSites)) return showBlocked();

    // The word that reveals "HTML Format" is a setting, not part of the code.
    const auto accessWord = host().GetSetting("Settings", std::string(sf::kAccessWordKey));
    if (Text1.text() == accessWord.value_or(std::string(sf::kDefaultAccessWord))) {
        f.setVisible(true);
        return;
    }

    webAddressTestEnabling();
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
            msgBox(std::string(kSearchFailure), platform::vbOKOnly, std::string(kSearchFailureTitle));
            probar.setVisible(false);
            program_.showOptions();
            navigate = false;
        }
    }
    if (navigate) {
        // The typed address is on its way: the page's events show where it led.
        Text1.takeUserEdit();
        Text2.setVisible(false);
        web.setVisible(true);
        web.Navigate(Text1.text());
    }

    pageViewOn = web.visible();
    showTextToolsForView();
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

}  // namespace obre::browser
