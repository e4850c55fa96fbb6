// When a page's title is its own, and when it only repeats the address the
// engine titles an untitled page by.
#include "browser/PageTitle.h"

#include <gtest/gtest.h>

namespace obre::browser {
namespace {

// One case: the title the engine reports, the page's address, and the title expected to be shown,
// which is empty when the title only repeats the address.
struct TitleCase {
    const char* title;
    const char* address;
    const char* shown;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << '"' << c.title << "\" at " << c.address; }

class PageTitleRule : public ::testing::TestWithParam<TitleCase> {};

// An empty result means the title only restates the address in another form, so nothing of the
// page's own is shown.
TEST_P(PageTitleRule, AnAddressIsNoTitle) {
    EXPECT_EQ(pageTitle(GetParam().title, GetParam().address), GetParam().shown);
}

// The cases cover a scheme and trailing slash left out, a host with its port, %20 read as a space,
// and a file address matched by its file name. A host alone or a file name on a web page differ
// from the full address and stay as titles.
INSTANTIATE_TEST_SUITE_P(
    Titles, PageTitleRule,
    ::testing::Values(TitleCase{"Home Page", "http://example.org/", "Home Page"},
                      TitleCase{"", "http://example.org/", ""},
                      TitleCase{"http://example.org/a", "http://example.org/a", ""},
                      TitleCase{"example.org/a", "http://example.org/a", ""},
                      TitleCase{"127.0.0.1:8080", "http://127.0.0.1:8080/", ""},
                      TitleCase{"example.org/a b", "http://example.org/a%20b", ""},
                      TitleCase{"notes.html", "file:///home/me/notes.html", ""},
                      TitleCase{"my notes.html", "file:///home/me/my%20notes.html", ""},
                      TitleCase{"example.org", "http://example.org/a", "example.org"},
                      TitleCase{"notes.html", "http://example.org/notes.html", "notes.html"}));

}  // namespace
}  // namespace obre::browser
