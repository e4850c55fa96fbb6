// Start-up and shutdown of a browser window, and the New action.
#include "browser/Form1.h"
#include "platform/ProgramServices.h"
#include "settings/Files.h"
#include "settings/Record.h"

namespace obre::browser {

namespace sf = obre::settings;

void Form1::readGuardSettings() {
    autoBlock = sf::firstField(systemFile(sf::kAutoBlockFile).read()) == std::optional<std::string>("true");

    manualBlock = false;
    blockedSites = {};
    if (auto reader = systemFile(sf::kManualBlockFile).read(); reader && reader->next() == "true") {
        for (auto& site : blockedSites) {
            if (auto field = reader->next()) site = *field;
        }
        manualBlock = true;
    }
}

void Form1::decideStartPage() {
    if (auto mode = sf::firstField(appFile(sf::kHistoryModeFile).read())) {
        if (sf::toNumber(*mode) == sf::kHistoryPerSession) (void)appFile(sf::kHistoryFile).replace({});
    }

    startPage = std::string(sf::kDefaultHomepage);
    const auto startMode = sf::firstField(appFile(sf::kStartModeFile).seededRead(sf::Field::text("1").encoded()));
    if (!startMode) return;

    if (sf::toNumber(*startMode) == sf::kLaunchLastVisited) {
        // The last page is one plain line, read whole so that an address
        // holding a comma comes back complete.
        if (auto reader = appFile(sf::kLastPageFile).read()) {
            if (auto line = reader->nextLine()) startPage = *line;
        }
        return;
    }
    const auto seed = sf::Field::text(startPage).encoded();
    if (auto homepage = sf::firstField(appFile(sf::kHomepageFile).seededRead(seed))) startPage = *homepage;
}

void Form1::Form_Load() {
    isWebPage = false;
    readGuardSettings();
    web.setRegisterAsBrowser(true);
    appFolder = program_.folders().app;
    webAddressTestEnabling();
    pageViewOn = true;
    StatusBar1.setPanel(4, kHtmlMode);

    const auto handed = sf::firstField(appFile(sf::kHandOffFile).takenRead(sf::Field::text(sf::kHandOffSeed).encoded()));
    if (handed && *handed != sf::kHandOffSeed) {
        startPage = *handed;
    } else {
        decideStartPage();
    }

    Text1.setText(startPage);
    web.Navigate(startPage);
    webAddressTestEnabling();
    Text1.addItem(Text1.text());
}

void Form1::Form_Unload() {
    // A last page that cannot be recorded must not keep the window open.
    (void)appFile(sf::kLastPageFile).replace({Text1.text()});
}

bool Form1::Form_QueryUnload() {
    // A page's dialog waits for its answer inside the page: the dialog closes
    // first, and the window once the page has its answer.
    if (pageDialogOpen_) {
        closeAfterPageDialog_ = true;
        host().closePageDialogs(*this);
        return false;
    }
    return editedTextMayGo();
}

void Form1::Command3_Click() { newAction(); }

void Form1::newAction() {
    if (pageViewOn) {
        // Cut at the quote, the address would open a different site.
        if (!sf::storableAsText(Text1.text())) return host().MsgBox(kNewWindowQuote, platform::vbCritical);
        (void)appFile(sf::kHandOffFile).replace({sf::Field::text(Text1.text()).encoded()});
        program_.openBrowser();
        return;
    }
    if (!editedTextMayGo()) return;
    Text1.setText("");
    Text2.setText("");
    cd.FileName.clear();
    untitledText = true;
    setCaption(std::string("Untitled") + kTitleSuffix);
}

}  // namespace obre::browser
