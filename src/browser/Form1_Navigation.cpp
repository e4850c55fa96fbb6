// The address box: the Go command, the Enter key and Home.
#include "browser/Form1.h"
#include "browser/SearchQuery.h"
#include "browser/TypedText.h"
#include "platform/ProgramServices.h"
#include "settings/Files.h"

namespace obre::browser {

namespace sf = obre::settings;

namespace {
constexpr std::string_view kSearchFailure = "Please select a search engine.";
constexpr std::string_view kSearchFailureTitle = "Search Failure";
}  // namespace

void Form1::recordHistory(const std::string& text) {
    (void)appFile(sf::kHistoryFile).append(text);
    Text1.addItem(text);
}

void Form1::go_Click() {
    if (guard_.refusesTyped(Text1.text())) return;

    // The word that reveals "HTML Format" is a setting, not part of the code.
    const auto accessWord = host().GetSetting("Settings", std::string(sf::kAccessWordKey));
    if (Text1.text() == accessWord.value_or(std::string(sf::kDefaultAccessWord))) {
        f.setVisible(true);
        return;
    }

    textView_.webAddressTest();
    Timer1.setEnabled(true);
    probar.setVisible(true);

    bool navigate = true;
    if (isSearch(Text1.text())) {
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
            boxes_.message(std::string(kSearchFailure), platform::vbOKOnly, std::string(kSearchFailureTitle));
            probar.setVisible(false);
            program_.showOptions();
            navigate = false;
        }
    }
    if (navigate) {
        // The typed address is on its way: the page's events show where it led.
        Text1.takeUserEdit();
        textView_.showPage();
        open(web, Text1.text());
        // The page gets the keyboard, as in every browser: keys meant for it
        // must not go on changing the address box.
        web.focusAndSelect();
    }
    if (!Text1.text().empty()) recordHistory(Text1.text());
}

void Form1::Text1_KeyPress(int keyAscii) {
    if (keyAscii == 13) go_Click();
}

void Form1::home_Click() {
    // An unreadable homepage file leaves the window's own start page.
    if (auto homepage = sf::firstField(appFile(sf::kHomepageFile).read())) startPage_ = *homepage;
    open(web, startPage_);
    Text1.setText(startPage_);
}

}  // namespace obre::browser
