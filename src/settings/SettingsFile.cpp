#include "settings/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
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

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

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
    return File(dir_ / std::string(name));
}

WriteResult File::replace(const std::vector<std::string>& lines) const {
    std::string data;
    for (const auto& line : lines) {
        data += line;
        data += kLineEnd;
    }
    return replaceContents(data);
}

WriteResult File::replaceContents(std::string_view data) const {
    const std::string target = path_.string();
    // The temporary name must fit where the target's name fits, so a long
    // name lends it only its first bytes. Appended piece by piece: GCC 12 at
    // -O3 warns falsely (-Wrestrict) on "." + string.
    std::string tmpName = ".";
    tmpName += path_.filename().string().substr(0, kTempNameBase);
    tmpName += ".XXXXXX";
    std::string tmp = (path_.parent_path() / tmpName).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return {target, errnoText(errno)};

    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    int err = 0;
    if (::fchmod(fd, mode) != 0 && errno != EPERM) err = errno;
    if (!err && !writeAll(fd, data)) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return {target, errnoText(err)};
    }
    return {};
}

WriteResult File::append(std::string_view line) const {
    const std::string target = path_.string();
    const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return {target, errnoText(errno)};
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    std::string data(line);
    data += kLineEnd;
    int err = 0;
    if (!writeAll(fd, data)) {
        err = errno;
        // Take back a partly written line so the file stays as it was.
        if (sized && ::ftruncate(fd, before.st_size) != 0) { /* nothing more to do */ }
    }
    if (::close(fd) != 0 && !err) err = errno;
    if (err) return {target, errnoText(err)};
    return {};
}

std::optional<FieldReader> File::read() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return FieldReader(std::move(contents).str());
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
