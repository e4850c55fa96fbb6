#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdint>
#include <stdexcept>

namespace obre::settings {

namespace {

std::string errnoText(int err) { return std::strerror(err); }

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Room for the temporary name's "." and ".XXXXXX" within a 255-byte name.
constexpr std::size_t kTempNameBase = 200;

constexpr std::string_view kNotRegular = "Not a regular file";

// The mode of a file made in a folder: a user's own files follow the umask;
// files shared with the group may be changed by every member.
mode_t createdMode(Sharing sharing) {
    if (sharing == Sharing::Group) return 0664;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

WriteResult failure(const std::string& file, int err, std::string_view reason = {}) {
    return {file, reason.empty() ? errnoText(err) : std::string(reason), err};
}

// The reason not to touch what is at the path, when it is there and is no
// regular file (a link, a FIFO, a device, a folder); nothing when it is a
// regular file or missing.
std::optional<std::string> notRegular(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    if (S_ISREG(st.st_mode)) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return errnoText(EISDIR);
    return std::string(kNotRegular);
}

// Puts a rename in the folder on disk; the error number, or 0.
int syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
    ::close(fd);
    return err;
}

}  // namespace

bool WriteResult::denied() const { return error == EACCES || error == EPERM; }

std::string WriteResult::message() const {
    return "Could not write " + file + ": " + reason + ".";
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::string Folder::text() const {
    std::string s = dir_.string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

File Folder::file(std::string_view name) const {
    if (!isPlainFileName(name)) throw std::invalid_argument("not a plain file name");
    return File(dir_ / std::string(name), sharing_);
}

WriteResult File::replace(const std::vector<std::string>& lines) const {
    std::string data;
    for (const auto& line : lines) {
        data += line;
        data += kLineEnd;
    }
    return replaceContents(data);
}

namespace {

// A new temporary file beside `target`, named after it, for a write that is
// renamed over the target when whole: its descriptor, or -1 with errno set.
// mkstemp creates a new file (O_EXCL), so nothing planted is followed.
int makeTemporary(const std::filesystem::path& target, std::string& tmp) {
    // The temporary name must fit where the target's name fits, so a long
    // name lends it only its first bytes. Appended piece by piece: GCC 12 at
    // -O3 warns falsely (-Wrestrict) on "." + string.
    std::string tmpName = ".";
    tmpName += target.filename().string().substr(0, kTempNameBase);
    tmpName += ".XXXXXX";
    tmp = (target.parent_path() / tmpName).string();
    return ::mkstemp(tmp.data());
}

// Writes the data into the temporary file, puts it on disk and renames it
// over the target (whatever is there, a link included, which is replaced and
// not followed); `err` is an error met earlier, after which only the
// temporary file is taken away. Closes the descriptor.
WriteResult commitTemporary(int fd, const std::string& tmp, const std::filesystem::path& target,
                            std::string_view data, int err) {
    if (!err && !writeAll(fd, data)) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return failure(target.string(), err);
    }
    if (const int folderErr = syncFolder(target.parent_path())) return failure(target.string(), folderErr);
    return {};
}

// The folder refuses a new file in it, though a file already there may still
// be written.
bool folderRefuses(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// Writes the data over the file's old contents, in the same inode, which
// keeps the file's mode, owner and links.
WriteResult writeInPlace(const std::string& target, std::string_view data) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(target, errno);
    int err = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) err = errno;
    if (!err && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {target, std::string(kNotRegular)};
    }
    if (!err && !writeAll(fd, data)) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) return failure(target, err);
    return {};
}

}  // namespace

WriteResult File::replaceContents(std::string_view data) const {
    std::string tmp;
    const int fd = makeTemporary(path_, tmp);
    if (fd < 0) return failure(path_.string(), errno);
    const int err = ::fchmod(fd, createdMode(sharing_)) != 0 ? errno : 0;
    return commitTemporary(fd, tmp, path_, data, err);
}

WriteResult File::save(std::string_view data) const {
    const std::string target = path_.string();
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        // A new file. What else is at the name is replaced as a whole, except
        // a folder.
        if (S_ISDIR(old.st_mode)) return failure(target, EISDIR);
        return replaceContents(data);
    }
    // A rename over a file that may not be written would succeed where
    // writing it fails.
    if (::access(target.c_str(), W_OK) != 0) return failure(target, errno);
    // Another name of the same file would keep the old text after a rename.
    if (old.st_nlink > 1) return writeInPlace(target, data);

    std::string tmp;
    const int fd = makeTemporary(path_, tmp);
    if (fd < 0) {
        const int err = errno;
        return folderRefuses(err) ? writeInPlace(target, data) : failure(target, err);
    }
    int err = 0;
    struct stat made {};
    if (::fstat(fd, &made) != 0) err = errno;
    // The owner first: a change of owner clears the set-user-ID and
    // set-group-ID bits that the mode then sets again.
    if (!err && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM) {
            err = errno;
        } else {
            // The user may write the file but not give a new one its owner
            // and group: the file is written where it is, which keeps them.
            ::close(fd);
            ::unlink(tmp.c_str());
            return writeInPlace(target, data);
        }
    }
    if (!err && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    return commitTemporary(fd, tmp, path_, data, err);
}

WriteResult File::append(std::string_view line) const {
    const std::string target = path_.string();
    if (const auto refused = notRegular(target)) return {target, *refused};
    // O_EXCL tells a file made now, which gets the folder's mode, from one
    // that was there.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool created = true;
    int fd = ::open(target.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(target.c_str(), kFlags);
    }
    if (fd < 0) {
        // ENXIO: a FIFO that nobody reads.
        const int openErr = errno;
        return openErr == ENXIO ? WriteResult{target, std::string(kNotRegular)} : failure(target, openErr);
    }
    struct stat before {};
    int err = 0;
    if (::fstat(fd, &before) != 0) err = errno;
    if (!err && !S_ISREG(before.st_mode)) {
        ::close(fd);
        return {target, std::string(kNotRegular)};
    }
    if (!err && created && ::fchmod(fd, createdMode(sharing_)) != 0) err = errno;
    std::string data(line);
    data += kLineEnd;
    if (!err && !writeAll(fd, data)) {
        err = errno;
        // Take back a partly written line so the file stays as it was.
        if (::ftruncate(fd, before.st_size) != 0) { /* nothing more to do */ }
    }
    if (::close(fd) != 0 && !err) err = errno;
    if (err) {
        if (created) ::unlink(target.c_str());
        return failure(target, err);
    }
    return {};
}

std::optional<FieldReader> File::read() const {
    const std::string target = path_.string();
    // A look before opening, so that a device node is never opened; the
    // open itself neither follows a link nor waits for a FIFO's writer.
    if (notRegular(target)) return std::nullopt;
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string contents;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= kMaxFileSize;
    if (ok) {
        // One byte more than the limit tells a file that grew meanwhile.
        contents.resize(kMaxFileSize + 1);
        std::size_t got = 0;
        while (got < contents.size()) {
            const ssize_t n = ::read(fd, contents.data() + got, contents.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got > kMaxFileSize) ok = false;
        contents.resize(got);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return FieldReader(std::move(contents));
}

std::optional<FieldReader> File::seededRead(std::string_view seedLine) const {
    (void)append(seedLine);  // a failed seed still lets an existing file be read
    return read();
}

std::optional<FieldReader> File::takenRead(std::string_view seedLine) const {
    auto reader = seededRead(seedLine);
    remove();
    return reader;
}

bool File::remove() const {
    std::error_code ec;
    return std::filesystem::remove(path_, ec);
}

bool File::exists() const {
    std::error_code ec;
    return std::filesystem::exists(path_, ec);
}

std::optional<std::string> firstField(std::optional<FieldReader> reader) {
    if (!reader) return std::nullopt;
    return reader->next();
}

}  // namespace obre::settings
