/*
 * Reads a user's file into the rich-text box and decides where a save writes, refusing anything
 * but a regular file. readForBox checks the name with stat and refuses large or non-regular files
 * unopened. It then opens the file without blocking, checks the open descriptor again and reads
 * until end of file or one byte past the size limit. showInBox tries readRtf first and falls back
 * to decodePlainText. saveText writes only where saveTarget allows, and CurrentFile compares names
 * through sameFile so that two spellings of one file match.
 */
#include "textmode/TextFile.h"

#include "textmode/RtfReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace obre::textmode {

namespace {

namespace fs = std::filesystem;

std::string cannotOpen(const fs::path& file, const std::string& why) {
    return "The file " + file.string() + " cannot be opened: " + why + ".";
}

std::string systemReason(int error) { return std::strerror(error); }

// "12.5 MiB", or "300 KiB" below one MiB.
std::string sizeText(std::uintmax_t bytes) {
    char text[64];
    if (bytes < 1024 * 1024) {
        // Rounds up, so 1 byte gives "1 KiB", 1025 bytes "2 KiB" and 0 bytes "0 KiB".
        std::snprintf(text, sizeof text, "%ju KiB", (bytes + 1023) / 1024);
    } else {
        // 13107200 bytes gives "12.5 MiB"; kLargestTextFile, 16777216, gives "16.0 MiB".
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    }
    return text;
}

std::string notRegular(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (S_ISFIFO(st.st_mode)) return "it is a pipe, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

// Makes the name absolute and resolves the links of its existing part; when that reports an error,
// the lexically normal form of the name as given is used instead, so a comparison still has
// something to compare.
fs::path sameFile(const fs::path& file) {
    std::error_code ec;
    auto resolved = fs::weakly_canonical(fs::absolute(file, ec), ec);
    return ec ? file.lexically_normal() : resolved;
}

}  // namespace

FileBytes readForBox(const fs::path& file) {
    // Refused before stat so that the message gives this reason rather than the system's.
    if (file.empty()) return {std::nullopt, cannotOpen(file, "no file name was given")};
    // Looked at before it is opened: opening a device may do something.
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes and is read.
    if (::stat(file.c_str(), &st) != 0) return {std::nullopt, cannotOpen(file, systemReason(errno))};
    if (!S_ISREG(st.st_mode)) return {std::nullopt, cannotOpen(file, notRegular(st))};
    // Shared by the size check before opening and the check on the bytes actually read.
    const auto tooLarge = [&file](std::uintmax_t size) {
        return FileBytes{std::nullopt, cannotOpen(file, "it holds " + sizeText(size) +
                                                            ", and text mode opens files of up to " +
                                                            sizeText(kLargestTextFile))};
    };
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestTextFile) return tooLarge(st.st_size);

    // Non-blocking, in case something else has taken the name meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {std::nullopt, cannotOpen(file, systemReason(errno))};
    std::string bytes;
    std::string failure;
    // The name may have changed since stat. If st still shows a regular file the reason is
    // errno's, otherwise it is the kind of file now found.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failure = cannotOpen(file, S_ISREG(st.st_mode) ? systemReason(errno) : notRegular(st));
    } else {
        // A file that grows while it is read is cut at the limit and refused.
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (bytes.size() > kLargestTextFile) break;
                // Growth from 0 goes 4096, 12288, 28672 and so on, capped at kLargestTextFile + 1,
                // so filling that one extra byte shows that the file is larger than the limit.
                bytes.resize(std::min<std::size_t>(bytes.size() * 2 + 4096, kLargestTextFile + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // A read interrupted by a signal is retried rather than reported.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failure = cannotOpen(file, systemReason(errno));
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // Trims to what was read, since the buffer may overshoot a file that ended early.
        bytes.resize(got);
        // A read error takes precedence over the size refusal.
        if (failure.empty() && got > kLargestTextFile) failure = tooLarge(got).failure;
    }
    ::close(fd);
    if (!failure.empty()) return {std::nullopt, failure};
    return {std::move(bytes), {}};
}

// Only the first read of at most 4096 bytes is looked at. A file that cannot be opened, is not
// regular or is empty counts as not RTF.
bool holdsRtf(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    char start[4096];
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::read(fd, start, sizeof start);
    ::close(fd);
    return n > 0 && isRtf(std::string_view(start, static_cast<std::size_t>(n)));
}

LoadedFile showInBox(std::string_view bytes, platform::RichTextBox& box) {
    if (auto runs = readRtf(bytes)) {
        box.setFormattedText(*runs);
        // The format still comes from decodePlainText of the same bytes, so a later save keeps its
        // encoding and line ends.
        return LoadedFile{decodePlainText(bytes).format, true};
    }
    auto plain = decodePlainText(bytes);
    box.setText(plain.text);
    return LoadedFile{plain.format, false};
}

std::optional<LoadedFile> loadIntoBox(const fs::path& file, platform::RichTextBox& box) {
    const auto read = readForBox(file);
    // The failure sentence is dropped here; the box is left untouched.
    if (!read.bytes) return std::nullopt;
    return showInBox(*read.bytes, box);
}

SaveTarget saveTarget(const fs::path& chosen) {
    const auto refuse = [&chosen](const std::string& why) {
        return SaveTarget{chosen, false, settings::WriteResult{chosen.string(), why, EINVAL}};
    };
    struct stat st {};
    // lstat, so that a symbolic link is seen as a link rather than followed.
    if (::lstat(chosen.c_str(), &st) != 0) {
        // A missing name is a new file: exists is false and the refusal is ok.
        if (errno == ENOENT) return {chosen, false, {}};  // a new file
        return SaveTarget{chosen, false, settings::WriteResult{chosen.string(), systemReason(errno), errno}};
    }
    fs::path file = chosen;
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        // canonical resolves the whole chain of links, so a dangling link fails here; read_symlink
        // then names the link's own target in the message.
        const fs::path target = fs::canonical(chosen, ec);
        if (ec || ::stat(target.c_str(), &st) != 0) {
            return refuse("it is a link to " + fs::read_symlink(chosen, ec).string() + ", which does not exist");
        }
        if (!S_ISREG(st.st_mode)) return refuse("it is a link to " + target.string() + ", and " + notRegular(st));
        // The link's target becomes the file, so the replace question and the save name the file
        // that will change.
        file = target;
    } else if (S_ISDIR(st.st_mode)) {
        return refuse(systemReason(EISDIR));
    } else if (!S_ISREG(st.st_mode)) {
        return refuse(notRegular(st));
    }
    return {file, true, {}};
}

std::string replaceQuestion(const SaveTarget& target) {
    return target.file.string() + " already exists.\nDo you want to replace it?";
}

settings::WriteResult saveText(const fs::path& file, std::string_view text, const FileFormat& format) {
    const SaveTarget target = saveTarget(file);
    // exists is not checked here: an existing regular file is written over.
    if (!target.refusal.ok()) return target.refusal;
    return settings::File(target.file).save(encodePlainText(text, format));
}

void CurrentFile::remember(const std::filesystem::path& file, const FileFormat& format, bool richText) {
    // Stored resolved, so that later comparisons through sameFile match any spelling of the same
    // file.
    file_ = sameFile(file);
    format_ = format;
    richText_ = richText;
}

bool CurrentFile::richTextAt(const std::filesystem::path& file) const {
    return richText_ && file_ && *file_ == sameFile(file);
}

FileFormat CurrentFile::formatFor(const std::filesystem::path& file) const {
    // Any other file gets a default-constructed FileFormat.
    if (file_ && *file_ == sameFile(file)) return format_;
    return {};
}

}  // namespace obre::textmode
