#include "textmode/FileAddress.h"

#include "settings/TextCase.h"

namespace obre::textmode {

namespace {

using settings::asciiLower;

constexpr std::string_view kFileScheme = "file:///";

bool isLocalPath(std::string_view name) {
    return name.starts_with('/') || asciiLower(name.substr(0, 5)) == "file:";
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
