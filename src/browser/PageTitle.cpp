/*
 * Decides whether a page's title is its own or only the address echoed back, by comparing it with
 * the address in several spellings.
 */
#include "browser/PageTitle.h"

#include <array>

#include "platform/WebBrowser.h"
#include "settings/PercentDecoding.h"

namespace obre::browser {

namespace {

std::string_view withoutScheme(std::string_view address) {
    const auto scheme = address.find("://");
    return scheme == std::string_view::npos ? address : address.substr(scheme + 3);
}

std::string_view withoutTrailingSlash(std::string_view address) {
    return address.ends_with('/') ? address.substr(0, address.size() - 1) : address;
}

}  // namespace

std::string pageTitle(std::string_view title, std::string_view address) {
    if (title.empty()) return {};
    const std::string shown = settings::percentDecoded(address);
    const std::array<std::string_view, 4> forms{address, shown, withoutScheme(address), withoutScheme(shown)};
    for (const std::string_view form : forms) {
        if (title == form || title == withoutTrailingSlash(form)) return {};
    }
    if (address.starts_with("file://")) {
        const std::string_view path = shown;
        // With no slash, npos + 1 wraps to 0 and the whole decoded address is compared.
        if (title == path.substr(path.find_last_of('/') + 1)) return {};
    }
    return std::string(title);
}

std::string pageTitle(const platform::WebBrowser& web) { return pageTitle(web.LocationName(), web.LocationURL()); }

}  // namespace obre::browser
