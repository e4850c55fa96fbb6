// The pages of OBRE's own shown in place of a page: each names its trouble
// and the address, and text from outside never becomes markup.
#include <gtest/gtest.h>

#include <string>

#include "browser/MessagePages.h"

namespace obre::browser {
namespace {

using platform::PageTrouble;

// Each trouble is checked against its title, which must appear both as the page's title field and
// inside the html title element, and the address must appear in a code element. The reason
// "Self-signed" is passed in all three cases, but only the Unconfirmed case looks for it.
TEST(MessagePages, EachTroubleHasItsTitleAndNamesTheAddress) {
    struct Case {
        PageTrouble what;
        const char* title;
        const char* words;
    };
    for (const Case& c : {Case{PageTrouble::CannotOpen, "Cannot open address", "OBRE cannot open the address"},
                          Case{PageTrouble::Stopped, "This page stopped working", "press Refresh (F5)"},
                          Case{PageTrouble::Unconfirmed, "Site identity not confirmed", "Reason: Self-signed"}}) {
        SCOPED_TRACE(c.title);
        const auto page = messagePage(c.what, "https://example.com/a", "Self-signed");
        EXPECT_EQ(page.title, c.title);
        EXPECT_NE(page.html.find(std::string("<title>") + c.title + "</title>"), std::string::npos);
        EXPECT_NE(page.html.find("<code>https://example.com/a</code>"), std::string::npos);
        EXPECT_NE(page.html.find(c.words), std::string::npos);
    }
}

// Markup in the typed address and in the reason must come out as text on every page: no raw script
// or b tag survives, and the quote, angle brackets, apostrophes and ampersand become entities, as
// the last line spells out character by character.
TEST(MessagePages, AddressAndReasonStayText) {
    const std::string typed = "\"><script>alert('x')</script>&";
    for (const PageTrouble what : {PageTrouble::CannotOpen, PageTrouble::Stopped, PageTrouble::Unconfirmed}) {
        const auto page = messagePage(what, typed, "<b>bad</b>");
        EXPECT_EQ(page.html.find("<script>"), std::string::npos);
        EXPECT_EQ(page.html.find("<b>"), std::string::npos);
        EXPECT_NE(page.html.find("&quot;&gt;&lt;script&gt;"), std::string::npos);
    }
    EXPECT_EQ(htmlEscaped(typed), "&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;");
}

}  // namespace
}  // namespace obre::browser
