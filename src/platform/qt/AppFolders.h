#pragma once
// Where OBRE keeps its files on this computer.
#include <QString>

#include "platform/ProgramServices.h"
#include "settings/ProgramFolder.h"

namespace obre::qt {

inline constexpr const char* kSystemFolder = "/etc/obre";

// What the system says about the executable's folder for the user running
// the program.
settings::ExecutableFolder executableFolderFacts(const QString& executableFolder);

// The program folder is the executable's folder when it is a portable copy
// (settings::isPortableCopy), else the per-user data folder, created when
// missing. The system folder is the machine-wide folder of the parental
// files; reads fall back to their defaults while it is missing.
Folders appFolders(const QString& executableFolder);

}  // namespace obre::qt
