/*
 * Turns a page title into a backup file name in one pass: refused bytes are replaced, ".." runs
 * are collapsed, and the title is shortened on a UTF-8 character boundary before the prefix and
 * suffix are added.
 */
#include "textmode/BackupName.h"

namespace obre::textmode {

namespace {

constexpr std::string_view kPrefix = "bkup";
constexpr std::string_view kSuffix = ".txt";

bool refused(unsigned char c) {
    return c < 0x20 || c == 0x7f || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string backupFileName(std::string_view pageTitle) {
    std::string title;
    title.reserve(pageTitle.size());
    for (const char c : pageTitle) title += refused(static_cast<unsigned char>(c)) ? '_' : c;
    // Each replacement shortens the text, so the loop ends; "..." becomes "_." after one pass.
    for (auto pos = title.find(".."); pos != std::string::npos; pos = title.find("..")) title.replace(pos, 2, "_");

    // 255 - 4 - 4 = 247 bytes are left for the title.
    const std::size_t room = kMaxFileNameBytes - kPrefix.size() - kSuffix.size();
    if (title.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && isContinuationByte(title[cut])) --cut;
        title.resize(cut);
    }
    return std::string(kPrefix) + title + std::string(kSuffix);
}

}  // namespace obre::textmode
