#pragma once
// Whether the executable's folder is the program folder: only for a portable
// copy, never for an installed one.
#include <string>
#include <string_view>

namespace obre::settings {

// What the system says about the executable's folder and the user.
struct ExecutableFolder {
    // The folder with every symbolic link resolved; empty when it is missing.
    std::string canonicalPath;
    bool userIsRoot = false;
    bool ownedByUser = false;
    bool writableByUser = false;
};

// A folder the system's own programs and files live in (/usr and everything
// below it, /bin, /sbin, /lib..., /etc, /boot).
bool isSystemFolder(std::string_view canonicalPath);

// The executable's folder keeps OBRE's files when it is a portable copy that
// the user owns and may write, and the user is not root; otherwise the files
// go to the per-user data folder.
bool isPortableCopy(const ExecutableFolder& folder);

}  // namespace obre::settings
