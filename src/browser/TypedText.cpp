#include "browser/TypedText.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/WebBrowser.h"
#include "settings/TextCase.h"

namespace obre::browser {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The scheme the text starts with ("http" of "http://x"), or nothing. A host
// followed by a port ("localhost:8080/a") has none.
std::optional<std::string_view> schemeOf(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return std::nullopt;
    std::size_t i = 1;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                               text[i] == '-' || text[i] == '.')) {
        ++i;
    }
    if (i >= text.size() || text[i] != ':') return std::nullopt;
    std::size_t digits = i + 1;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    const bool port = digits > i + 1 && (digits == text.size() || text[digits] == '/');
    if (port) return std::nullopt;
    return text.substr(0, i);
}

// Whether the authority of an address ("user@host:port") can name a host:
// letters, digits, "-" and "_" (and any letter beyond ASCII) in labels that
// are not empty, an optional port of digits, or an IPv6 address in brackets.
bool hostCanBe(std::string_view authority) {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) return authority.find(']') != std::string_view::npos;
    if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        for (const char c : authority.substr(colon + 1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        authority = authority.substr(0, colon);
    }
    if (authority.ends_with('.')) authority.remove_suffix(1);  // a name written whole
    if (authority.empty()) return false;
    std::size_t label = 0;
    for (const char c : authority) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (label == 0) return false;
            label = 0;
            continue;
        }
        if (!(std::isalnum(u) || c == '-' || c == '_' || u >= 0x80)) return false;
        ++label;
    }
    return label > 0;
}

// An address of a scheme with an authority ("http://host/...") whose host
// cannot be one is no address at all.
bool hostOfAddressCanBe(std::string_view address) {
    const auto start = address.find("://");
    if (start == std::string_view::npos) return true;
    const std::string_view rest = address.substr(start + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // file:///path names this computer.
    if (authority.empty()) return settings::asciiLower(address.substr(0, start)) == "file";
    return hostCanBe(authority);
}

std::string fileAddress(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const unsigned char c : path.string()) {
        const bool plain = std::isalnum(c) || std::string_view("/-._~!$&'()*+,;=:@").find(static_cast<char>(c)) !=
                                                  std::string_view::npos;
        if (plain && c < 0x80) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 0xF];
        }
    }
    return address;
}

}  // namespace

bool isSearch(std::string_view typed) {
    // An address with its scheme, or this computer by name, is opened: words
    // sent to a search service would carry local addresses to a third party.
    const std::string text = settings::asciiLower(trimmed(typed));
    for (const std::string_view scheme : {"http://", "https://", "file://"}) {
        if (text.starts_with(scheme)) return false;
    }
    if (text == "localhost" || text.starts_with("localhost:") || text.starts_with("localhost/")) return false;
    return typed.find('.') == std::string_view::npos;
}

std::optional<std::string> addressToLoad(std::string_view typed) {
    const std::string_view text = trimmed(typed);
    if (text.empty()) return std::nullopt;
    std::error_code ec;
    if (text.front() == '/') return fileAddress(std::filesystem::path(text).lexically_normal());
    if (text.find(':') == std::string_view::npos && std::filesystem::exists(std::filesystem::path(text), ec)) {
        return fileAddress(std::filesystem::absolute(std::filesystem::path(text), ec).lexically_normal());
    }
    std::string address;
    if (const auto scheme = schemeOf(text)) {
        // A script address would run in the page on display instead of
        // opening one.
        if (settings::asciiLower(*scheme) == "javascript") return std::nullopt;
        address = std::string(text);
    } else {
        address = "http://" + std::string(text);
    }
    if (!hostOfAddressCanBe(address)) return std::nullopt;
    return address;
}

void open(platform::WebBrowser& web, std::string_view text) {
    if (const auto address = addressToLoad(text)) {
        web.Navigate(*address);
    } else {
        web.ShowCannotOpen(std::string(text));
    }
}

}  // namespace obre::browser
