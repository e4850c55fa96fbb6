#pragma once
// The parental settings of the content guard, as the system folder holds
// them: whether pages are blocked by their words (psset1.dat) and whether
// listed sites are blocked (psset2.dat, the switch and six sites). One reader
// for the browser windows and the options dialog.
#include <array>
#include <string>

#include "settings/SettingsFile.h"

namespace obre::settings {

using BlockedSites = std::array<std::string, 6>;

struct ParentalSettings {
    bool autoBlock = false;
    bool manualBlock = false;
    BlockedSites sites;  // empty while manualBlock is off
    bool on() const { return autoBlock || manualBlock; }
};

// Unreadable or missing files count as off.
ParentalSettings readParentalSettings(const Folder& system);

}  // namespace obre::settings
