#include "textmode/FileAddress.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "settings/TextCase.h"

namespace obre::textmode {

namespace {

using settings::asciiLower;

constexpr std::string_view kFileScheme = "file:///";

bool hasScheme(std::string_view name) {
    const auto colon = name.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (const char c : name.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// An absolute path, a file address, or a relative path that names a file or
// a folder there is (or a file in such a folder). A relative name that is
// neither, like "Example.COM/Page", is taken for a web address.
bool isLocalPath(std::string_view name) {
    if (name.starts_with('/') || asciiLower(name.substr(0, 5)) == "file:") return true;
    if (name.empty() || hasScheme(name)) return false;
    std::error_code ec;
    const std::filesystem::path path{std::string(name)};
    if (std::filesystem::exists(path, ec)) return true;
    return path.has_parent_path() && std::filesystem::is_directory(path.parent_path(), ec);
}

}  // namespace

std::string withoutFileScheme(std::string_view address) {
    std::string s(address);
    for (auto pos = s.find(kFileScheme); pos != std::string::npos; pos = s.find(kFileScheme)) {
        s.erase(pos, kFileScheme.size() - 1);
    }
    return s;
}

std::string lowerCasedName(std::string_view name) {
    if (isLocalPath(name)) return std::string(name);
    return asciiLower(name);
}

bool namesHtmlOrHtm(std::string_view name) { return asciiLower(name).find(".htm") != std::string::npos; }

bool namesHtml(std::string_view name) { return asciiLower(name).find(".html") != std::string::npos; }

std::string plainTextName(std::string_view name) {
    if (name.size() >= 4 && asciiLower(name.substr(name.size() - 4)) == ".rtf") {
        return std::string(name.substr(0, name.size() - 4)) + ".txt";
    }
    return std::string(name) + ".txt";
}

}  // namespace obre::textmode
