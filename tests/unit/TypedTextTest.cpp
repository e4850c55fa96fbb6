// What text typed into the address box asks a window to open: the one rule
// the browser control carries out.
#include "browser/TypedText.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/TestProgram.h"

namespace obre::browser {
namespace {

struct TypedCase {
    const char* typed;
    std::optional<std::string> loaded;  // nothing: the page that says it cannot be opened
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class AddressToLoad : public ::testing::TestWithParam<TypedCase> {};

TEST_P(AddressToLoad, IsWhatABrowserMakesOfTypedText) {
    EXPECT_EQ(addressToLoad(GetParam().typed), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AddressToLoad,
    ::testing::Values(
        // A host, with or without port and path, is an http address.
        TypedCase{"www.example.com", "http://www.example.com"},
        TypedCase{"example.org/a?b=c#d", "http://example.org/a?b=c#d"},
        TypedCase{"127.0.0.1:8080/b", "http://127.0.0.1:8080/b"},
        TypedCase{"localhost:8701/two", "http://localhost:8701/two"},
        TypedCase{"  example.org  ", "http://example.org"},
        TypedCase{"user@example.org:81", "http://user@example.org:81"},
        TypedCase{"[::1]:8080/x", "http://[::1]:8080/x"},
        // A scheme stays as typed.
        TypedCase{"https://example.org/", "https://example.org/"},
        TypedCase{"about:blank", "about:blank"},
        TypedCase{"data:text/plain,hi", "data:text/plain,hi"},
        TypedCase{"file:///etc/hostname", "file:///etc/hostname"},
        // A local path keeps every character of its name.
        TypedCase{"/tmp/a b%20c#d?e.txt", "file:///tmp/a%20b%2520c%23d%3Fe.txt"},
        TypedCase{"/home/me/../me/caf\xc3\xa9.html", "file:///home/me/caf%C3%A9.html"},
        // Nothing a browser can open.
        TypedCase{"", std::nullopt}, TypedCase{"   ", std::nullopt},
        TypedCase{"javascript:alert(1)", std::nullopt}, TypedCase{"JavaScript:alert(1)", std::nullopt},
        TypedCase{"two words.com", std::nullopt}, TypedCase{"a..b", std::nullopt},
        TypedCase{"<b>bold</b>.com", std::nullopt}, TypedCase{"http://", std::nullopt},
        TypedCase{"http://example.org:8o/x", std::nullopt}));

TEST(AddressToLoadOfARelativePath, IsTheFileItNamesWhenThatExists) {
    fakes::TempDir dir;
    fakes::writeFile(dir.path() / "here.txt", "x");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(addressToLoad("here.txt"), "file://" + (dir.path() / "here.txt").string());
    EXPECT_EQ(addressToLoad("missing.txt"), "http://missing.txt");
    std::filesystem::current_path(before);
}

TEST(Search, IsTypedTextWithoutADotThatNamesNoAddress) {
    for (const char* words : {"two words", "www", "", "localhostess", "ftp://x", "file:x"}) {
        EXPECT_TRUE(isSearch(words)) << words;
    }
    for (const char* address : {"example.org", "http://localhost", "HTTPS://intranet/", "file:///home/me",
                                "localhost", "localhost:8701", "localhost/a", "LocalHost:80/a"}) {
        EXPECT_FALSE(isSearch(address)) << address;
    }
}

}  // namespace
}  // namespace obre::browser
