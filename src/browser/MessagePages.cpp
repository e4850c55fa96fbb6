/*
 * Builds the HTML pages shown in place of a page that could not be shown. Each is a complete UTF-8
 * document whose heading repeats its title, with the address and any reason escaped before they
 * enter the markup.
 */
#include "browser/MessagePages.h"

#include "browser/SiteQuestionTexts.h"

namespace obre::browser {

// Replaces the five characters that can end text or a quoted attribute in HTML, and passes every
// other byte unchanged, so a<b becomes a&lt;b.
std::string htmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

namespace {

// The body goes in as given, so callers escape whatever they put in it; the title is escaped only
// inside the HTML and returned raw beside it.
platform::MessagePage page(const std::string& title, const std::string& body) {
    const std::string heading = htmlEscaped(title);
    return {title, "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + heading + "</title></head><body><h1>" +
                       heading + "</h1>" + body + "</body></html>"};
}

}  // namespace

platform::MessagePage messagePage(platform::PageTrouble what, const std::string& address, const std::string& reason) {
    using platform::PageTrouble;
    const std::string shown = htmlEscaped(address);
    switch (what) {
    case PageTrouble::CannotOpen:
        return page(kCannotOpenTitle, "<p>OBRE cannot open the address <code>" + shown + "</code>.</p>");
    case PageTrouble::Stopped:
        // The escaped address also serves as the link's target, so the link reloads the address
        // that stopped.
        return page(kStoppedTitle, "<p>The page <code>" + shown +
                                       "</code> stopped working: the process that showed it has ended. The other "
                                       "windows are not affected.</p><p>To get the page back, press Refresh (F5) or "
                                       "<a href=\"" + shown + "\">load it again</a>.</p>");
    case PageTrouble::Unconfirmed:
        return page(questions::kUntrustedTitle,
                    "<p>OBRE could not confirm that the site at <code>" + shown +
                        "</code> is the site it claims to be, so the page was not opened. Someone may be trying to "
                        "pass themselves off as this site.</p><p>Reason: " + htmlEscaped(reason) + "</p>");
    }
    // A trouble value outside the three cases gives an empty page.
    return {};
}

}  // namespace obre::browser
