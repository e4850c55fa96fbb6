#include "textmode/TextFile.h"

#include "textmode/RtfReader.h"

#include <fstream>
#include <sstream>

namespace obre::textmode {

namespace {

std::optional<std::string> readRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A folder, a device or a pipe is no file to edit (and a pipe could block).
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(contents).str();
}

std::filesystem::path sameFile(const std::filesystem::path& file) {
    std::error_code ec;
    auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec), ec);
    return ec ? file.lexically_normal() : resolved;
}

}  // namespace

std::optional<LoadedFile> loadIntoBox(const std::filesystem::path& file, platform::RichTextBox& box) {
    const auto bytes = readRegularFile(file);
    if (!bytes) return std::nullopt;
    if (auto runs = readRtf(*bytes)) {
        box.setFormattedText(*runs);
        return LoadedFile{decodePlainText(*bytes).format, true};
    }
    auto plain = decodePlainText(*bytes);
    box.setText(plain.text);
    return LoadedFile{plain.format, false};
}

settings::WriteResult saveText(const std::filesystem::path& file, std::string_view text, const FileFormat& format) {
    std::error_code ec;
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(file, ec)) {
        if (auto resolved = std::filesystem::canonical(file, ec); !ec) target = resolved;
    }
    return settings::File(target).save(encodePlainText(text, format));
}

void CurrentFile::remember(const std::filesystem::path& file, const FileFormat& format, bool richText) {
    file_ = sameFile(file);
    format_ = format;
    richText_ = richText;
}

bool CurrentFile::richTextAt(const std::filesystem::path& file) const {
    return richText_ && file_ && *file_ == sameFile(file);
}

FileFormat CurrentFile::formatFor(const std::filesystem::path& file) const {
    if (file_ && *file_ == sameFile(file)) return format_;
    return {};
}

}  // namespace obre::textmode
