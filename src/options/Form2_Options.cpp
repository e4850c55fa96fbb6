// The dialog's load steps and "Confirm": homepage, search service, start-up
// page and history mode, kept in the program folder.
#include <climits>

#include "platform/ProgramServices.h"
#include "options/Form2.h"
#include "options/SearchEngines.h"
#include "settings/Files.h"

namespace obre::options {

namespace sf = obre::settings;

namespace {
// A field read into a 16-bit number; nothing when it holds no number or one
// too large, so the value it would fill stays as it was.
std::optional<short> shortField(const std::optional<std::string>& field) {
    if (!field) return std::nullopt;
    const auto n = sf::toNumber(*field);
    if (!n || *n < SHRT_MIN || *n > SHRT_MAX) return std::nullopt;
    return static_cast<short>(*n);
}
}  // namespace

void Form2::google_Click() { searchEngine = kGoogle.code; }
void Form2::Yahoo_Click() { searchEngine = kYahoo.code; }
void Form2::askjeeves_Click() { searchEngine = kAskJeeves.code; }
void Form2::lhp_Click() { startPageMode = sf::kLaunchHomepage; }
void Form2::llow_Click() { startPageMode = sf::kLaunchLastVisited; }
void Form2::per_Click() { historyMode = sf::kHistoryPerSession; }
void Form2::all_Click() { historyMode = sf::kHistoryRecordAll; }

void Form2::loadOptions() {
    appFolder = program_.folders().app;

    // Each read is skipped when its file is missing or unreadable.
    if (auto mode = shortField(sf::firstField(appFile(sf::kStartModeFile).read()))) startPageMode = *mode;
    if (auto mode = sf::firstField(appFile(sf::kHistoryModeFile).read())) {
        if (auto n = sf::toNumber(*mode)) historyMode = *n;
    }
    homePage = "http://";
    if (auto page = sf::firstField(appFile(sf::kHomepageFile).read())) homePage = *page;
    home.setText(homePage);

    searchEngine = kGoogle.code;
    const auto seed = sf::Field::number(kGoogle.code).encoded();
    if (auto code = shortField(sf::firstField(appFile(sf::kSearchFile).seededRead(seed)))) searchEngine = *code;
}

void Form2::confirm_Click() {
    auto& host = program_.host();
    if (!sf::storableAsText(home.text())) {
        host.MsgBox("The homepage cannot contain a double quote (\") or a line break. Nothing was saved.",
                    platform::vbCritical, kConfirmTitle);
        return;
    }

    std::vector<sf::WriteResult> results;
    results.push_back(appFile(sf::kHomepageFile).replace({sf::Field::text(home.text()).encoded()}));
    // An engine code the dialog does not know leaves search.dat as it is.
    if (auto engine = searchEngineByCode(searchEngine)) {
        searchPrefix = engine->prefix;
        searchSuffix = engine->suffix;
        results.push_back(appFile(sf::kSearchFile)
                              .replace({sf::Field::number(searchEngine).encoded(),
                                        sf::Field::text(searchPrefix).encoded(),
                                        sf::Field::text(searchSuffix).encoded()}));
    }
    const sf::Field history = historyMode ? sf::Field::number(*historyMode) : sf::Field{};
    results.push_back(appFile(sf::kHistoryModeFile).replace({history.encoded()}));
    results.push_back(appFile(sf::kStartModeFile).replace({sf::Field::number(startPageMode).encoded()}));

    std::string failures;
    for (const auto& result : results) {
        if (!result) failures += result.message() + "\n";
    }
    if (!failures.empty()) {
        // The dialog stays open so that nothing typed is lost.
        host.MsgBox(failures + "\nThe options kept in these files were not saved.", platform::vbCritical,
                    kConfirmTitle);
        return;
    }
    host.MsgBox(kOptionsSaved, platform::vbOKOnly, kConfirmTitle);
    program_.hide(*this);
}

}  // namespace obre::options
