// Start-up and shutdown of a browser window, and the New action.
#include "browser/Form1.h"
#include "browser/PageTitle.h"
#include "browser/TypedText.h"
#include "platform/ProgramServices.h"
#include "settings/Files.h"
#include "settings/Record.h"

namespace obre::browser {

namespace sf = obre::settings;

void Form1::decideStartPage() {
    if (auto mode = sf::firstField(appFile(sf::kHistoryModeFile).read())) {
        if (sf::toNumber(*mode) == sf::kHistoryPerSession) (void)appFile(sf::kHistoryFile).replace({});
    }

    startPage_ = std::string(sf::kDefaultHomepage);
    const auto startMode = sf::firstField(appFile(sf::kStartModeFile).seededRead(sf::Field::text("1").encoded()));
    if (!startMode) return;

    if (sf::toNumber(*startMode) == sf::kLaunchLastVisited) {
        // The last page is one plain line, read whole so that an address
        // holding a comma comes back complete.
        if (auto reader = appFile(sf::kLastPageFile).read()) {
            if (auto line = reader->nextLine()) startPage_ = *line;
        }
        return;
    }
    const auto seed = sf::Field::text(startPage_).encoded();
    if (auto homepage = sf::firstField(appFile(sf::kHomepageFile).seededRead(seed))) startPage_ = *homepage;
}

void Form1::Form_Load() {
    textView_.start();
    guard_.readSettings();
    web.setRegisterAsBrowser(true);
    textView_.webAddressTest();

    const auto handed = sf::firstField(appFile(sf::kHandOffFile).takenRead(sf::Field::text(sf::kHandOffSeed).encoded()));
    if (handed && *handed != sf::kHandOffSeed) {
        startPage_ = *handed;
    } else {
        decideStartPage();
    }

    Text1.setText(startPage_);
    open(web, startPage_);
    textView_.webAddressTest();
    Text1.addItem(Text1.text());
}

void Form1::Form_Unload() {
    // A last page that cannot be recorded must not keep the window open.
    (void)appFile(sf::kLastPageFile).replace({Text1.text()});
}

bool Form1::Form_QueryUnload() {
    // A page's dialog waits for its answer inside the page: the dialog closes
    // first, and the window once the page has its answer.
    return siteQuestions_.mayClose() && textView_.editedTextMayGo();
}

void Form1::Command3_Click() { newAction(); }

void Form1::newAction() {
    if (!textView_.pageViewShown()) {
        (void)textView_.newText();
        return;
    }
    // Cut at the quote, the address would open a different site.
    if (!sf::storableAsText(Text1.text())) return boxes_.message(kNewWindowQuote, platform::vbCritical);
    (void)appFile(sf::kHandOffFile).replace({sf::Field::text(Text1.text()).encoded()});
    program_.openBrowser();
}

}  // namespace obre::browser
