/*
 * Builds the parental settings from two system-folder files; a block is on only when its file's
 * first field is exactly "true".
 */
#include "settings/ParentalSettings.h"

#include "settings/Files.h"
#include "settings/Record.h"

namespace obre::settings {

ParentalSettings readParentalSettings(const Folder& system) {
    ParentalSettings settings;
    settings.autoBlock = firstField(system.file(kAutoBlockFile).read()) == std::optional<std::string>("true");
    if (auto reader = system.file(kManualBlockFile).read(); reader && reader->next() == "true") {
        // A short file leaves the remaining sites empty.
        for (auto& site : settings.sites) site = reader->next().value_or("");
        settings.manualBlock = true;
    }
    return settings;
}

}  // namespace obre::settings
