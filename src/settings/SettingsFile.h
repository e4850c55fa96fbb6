#pragma once
// The access patterns of OBRE's small files: replace, append, read, seeded
// read and taken read. Every reader and writer of a settings or bookmark file
// goes through here.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Record.h"

namespace obre::settings {

// The largest settings or bookmark file that is read. A larger file counts as
// unreadable, like a missing one, so a hostile file cannot slow a read down or
// fill the memory.
inline constexpr std::size_t kMaxFileSize = 1024 * 1024;

// The outcome of a write: empty when it worked, else the file and the reason.
struct WriteResult {
    std::string file;    // full path of the file that could not be written
    std::string reason;  // the system's reason, e.g. "Permission denied"
    int error = 0;       // the system's error number, 0 when none applies
    bool ok() const { return reason.empty(); }
    // The folder or file is not the user's to write (EACCES, EPERM).
    bool denied() const;
    explicit operator bool() const { return ok(); }
    // "Could not write <file>: <reason>."
    std::string message() const;
};

// True for a name that names a file directly inside a folder: not empty, not
// "." or "..", no path separator, no control character.
bool isPlainFileName(std::string_view name);

class File;

// Who a folder's files are for. A user's own files are created with the
// user's umask; files shared with a group (the system folder) with mode 0664.
enum class Sharing { User, Group };

// A folder that holds settings files. Files are always named by a folder and
// a plain file name, so a name that comes from outside never picks the folder.
class Folder {
public:
    Folder() = default;
    explicit Folder(std::filesystem::path dir, Sharing sharing = Sharing::User)
        : dir_(std::move(dir)), sharing_(sharing) {}
    const std::filesystem::path& path() const { return dir_; }
    Sharing sharing() const { return sharing_; }
    // The folder as text, ending in "/".
    std::string text() const;
    // Throws std::invalid_argument for a name that is not a plain file name.
    File file(std::string_view name) const;

private:
    std::filesystem::path dir_;
    Sharing sharing_ = Sharing::User;
};

// One file of a folder. No access follows a symbolic link at the file's name
// or waits on a FIFO or device there: only a regular file is read or written.
class File {
public:
    explicit File(std::filesystem::path path, Sharing sharing = Sharing::User)
        : path_(std::move(path)), sharing_(sharing) {}
    const std::filesystem::path& path() const { return path_; }

    // Replace: the file afterwards holds exactly these lines, each ended by
    // CR LF. Atomic: a temporary file in the same folder is renamed over the
    // old one (whatever it was), so a failed write leaves the old file whole.
    // The new file gets the folder's mode, never the old file's; the file and
    // the folder are on disk when this returns.
    WriteResult replace(const std::vector<std::string>& lines) const;
    // Replace with exactly these bytes, atomically like replace.
    WriteResult replaceContents(std::string_view data) const;
    // Save: a user's own file (a text the user edits) afterwards holds
    // exactly these bytes and keeps its mode, owner and group. Like replace,
    // a temporary file is renamed over it; the file is written in place
    // instead, keeping its inode, when the folder takes no new file, when
    // the user may not give a new file the old one's owner and group, or
    // when the file has other names (hard links). A file that may not be
    // written is refused; a new file gets the folder's mode.
    WriteResult save(std::string_view data) const;
    // Append one line (creating the file). A failed append leaves the file
    // as it was.
    WriteResult append(std::string_view line) const;
    // Read: the whole file, or nothing when it is missing, unreadable, not a
    // regular file or larger than kMaxFileSize.
    std::optional<FieldReader> read() const;
    // Seeded read: append the seed line, then read from the start.
    std::optional<FieldReader> seededRead(std::string_view seedLine) const;
    // Taken read: a seeded read, after which the file is deleted.
    std::optional<FieldReader> takenRead(std::string_view seedLine) const;
    bool remove() const;
    bool exists() const;

private:
    std::filesystem::path path_;
    Sharing sharing_ = Sharing::User;
};

// Convenience for the common single-field case: the first field of a read.
std::optional<std::string> firstField(std::optional<FieldReader> reader);

}  // namespace obre::settings
