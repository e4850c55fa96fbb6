#pragma once
// Names, seeds and fixed values of OBRE's settings files.
#include <array>
#include <string_view>

namespace obre::settings {

// In the program folder.
inline constexpr std::string_view kHomepageFile = "data.dat";
inline constexpr std::string_view kSearchFile = "search.dat";
inline constexpr std::string_view kHistoryModeFile = "startm.dat";
inline constexpr std::string_view kStartModeFile = "rm.dat";
inline constexpr std::string_view kLastPageFile = "end.dat";
inline constexpr std::string_view kHandOffFile = "url.dat";
inline constexpr std::string_view kSplashMarkerFile = "load.dat";
inline constexpr std::string_view kHistoryFile = "history.txt";
// Every settings file above that lies in the program folder. Names made from
// outside text (a bookmark category's) must not come out as one of these.
inline constexpr std::array kProgramFolderFiles{kHomepageFile,     kSearchFile,   kHistoryModeFile,
                                                kStartModeFile,    kLastPageFile, kHandOffFile,
                                                kSplashMarkerFile, kHistoryFile};

// In the machine-wide system folder.
inline constexpr std::string_view kAutoBlockFile = "psset1.dat";
inline constexpr std::string_view kManualBlockFile = "psset2.dat";
inline constexpr std::string_view kParentalPasswordFile = "ps.dat";

// Seeds and markers.
inline constexpr std::string_view kHandOffSeed = "check";
inline constexpr std::string_view kSplashSeed = "l";
inline constexpr std::string_view kSplashShortRun = "Not Unloaded";
inline constexpr std::string_view kNewSession = "***New Session***";
// ps.dat holds this while no parental password has been set. It is part of
// the file format, not a setting.
inline constexpr std::string_view kNoPasswordMarker = "mordaxe";

// The per-user setting (section "Settings") holding the word that, typed
// alone into the address box, reveals the "HTML Format" button.
inline constexpr std::string_view kAccessWordKey = "AccessWord";
inline constexpr std::string_view kDefaultAccessWord = "mordaxe";

// The maker's web page: the start page when nothing else supplies one.
inline constexpr std::string_view kDefaultHomepage = "http://www.example.com/";
// The maker's update page, opened by the bookmark launcher's update check.
inline constexpr std::string_view kUpdatePage = "http://www.example.com/obre/update.html";

// Start page modes (rm.dat) and history modes (startm.dat).
inline constexpr long kLaunchHomepage = 1;
inline constexpr long kLaunchLastVisited = 2;
inline constexpr long kHistoryPerSession = 1;
inline constexpr long kHistoryRecordAll = 2;

}  // namespace obre::settings
