#include "settings/ProgramFolder.h"

#include <array>

namespace obre::settings {

bool isSystemFolder(std::string_view canonicalPath) {
    static constexpr std::array<std::string_view, 10> kSystemFolders{
        "/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32", "/etc", "/boot", "/snap"};
    if (canonicalPath == "/") return true;
    for (const auto folder : kSystemFolders) {
        if (canonicalPath.starts_with(folder) &&
            (canonicalPath.size() == folder.size() || canonicalPath[folder.size()] == '/')) {
            return true;
        }
    }
    return false;
}

bool isPortableCopy(const ExecutableFolder& folder) {
    // Root may write anywhere: what it leaves beside an executable would be
    // read by every user who runs the same copy.
    return !folder.canonicalPath.empty() && !folder.userIsRoot && folder.ownedByUser && folder.writableByUser &&
           !isSystemFolder(folder.canonicalPath);
}

}  // namespace obre::settings
