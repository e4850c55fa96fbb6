#pragma once
// Where OBRE keeps its files on this computer.
#include <QString>

#include "browser/Program.h"

namespace obre::qt {

inline constexpr const char* kSystemFolder = "/etc/obre";

// The program folder is the executable's folder when it is writable (a
// portable copy), else the per-user data folder, created when missing. The
// system folder is the machine-wide folder of the parental files; reads fall
// back to their defaults while it is missing.
Folders appFolders(const QString& executableFolder);

}  // namespace obre::qt
