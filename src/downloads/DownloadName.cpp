#include "downloads/DownloadName.h"

#include <algorithm>
#include <filesystem>

#include "settings/PercentDecoding.h"
#include "settings/Utf8.h"

namespace obre::downloads {

namespace {

// Characters that change how a name reads or what it does: C0 and C1
// controls, and the marks that turn the direction of text (a name that
// shows as "txt.exe" could end in ".exe").
bool refused(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    if (c == 0x200E || c == 0x200F || c == 0x061C) return true;
    if (c >= 0x202A && c <= 0x202E) return true;
    if (c >= 0x2066 && c <= 0x2069) return true;
    return c == 0xFEFF;
}

// The last part of a path; both slashes count, as a server may write either.
std::string_view lastPart(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string withoutRefused(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = settings::nextCodePoint(text, pos);
        if (!c) {
            ++pos;  // a byte that is no UTF-8 is dropped
            continue;
        }
        if (!refused(*c)) settings::appendUtf8(*c, out);
    }
    return out;
}

std::string trimmed(std::string text) {
    const auto edge = [](char c) { return c == '.' || c == ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), edge);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), edge).base();
    return first < last ? std::string(first, last) : std::string();
}

// The length in bytes of the longest start of text that ends on a character
// boundary and is at most `limit` bytes.
std::size_t boundaryBefore(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

std::string shortened(const std::string& name) {
    if (name.size() <= kMaxFileNameBytes) return name;
    // The extension stays, so the file still opens with its application;
    // an extension too long to be one is cut with the rest.
    constexpr std::size_t kLongestExtension = 16;
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0 && name.size() - dot <= kLongestExtension) {
        const std::string extension = name.substr(dot);
        const std::string stem = name.substr(0, dot);
        return stem.substr(0, boundaryBefore(stem, kMaxFileNameBytes - extension.size())) + extension;
    }
    return name.substr(0, boundaryBefore(name, kMaxFileNameBytes));
}

std::string safeName(std::string_view text) { return shortened(trimmed(withoutRefused(lastPart(text)))); }

// The path of an address: after the scheme and host, before the query.
std::string_view pathOf(std::string_view address) {
    if (const auto end = address.find_first_of("?#"); end != std::string_view::npos) address = address.substr(0, end);
    const auto scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};  // data:, about: and the like name no file
    const auto path = address.find('/', scheme + 3);
    return path == std::string_view::npos ? std::string_view() : address.substr(path);
}

}  // namespace

std::string downloadPath(const std::string& folder, std::string_view suggested, std::string_view address) {
    std::error_code ignored;  // a folder that cannot be made: the dialog tells
    std::filesystem::create_directories(folder, ignored);
    return (std::filesystem::path(folder) / downloadFileName(suggested, address)).string();
}

std::string downloadFileName(std::string_view suggested, std::string_view address) {
    if (std::string name = safeName(suggested); !name.empty()) return name;
    if (std::string name = safeName(settings::percentDecoded(lastPart(pathOf(address)))); !name.empty()) return name;
    return kFallbackName;
}

}  // namespace obre::downloads
