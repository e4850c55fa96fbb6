#include "textmode/FileAddress.h"

namespace obre::textmode {

namespace {

constexpr std::string_view kFileScheme = "file:///";

std::string asciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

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

}  // namespace obre::textmode
