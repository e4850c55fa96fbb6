// The content guard's tests over text: the keyword test, the blocked-site
// test with its position rule, and the address check that combines them.
#include <gtest/gtest.h>

#include "browser/ContentGuard.h"

namespace obre::browser::guard {
namespace {

// A text, and whether hasKeyword should find a listed keyword in it.
struct KeywordCase {
    const char* text;
    bool hit;
};

// The keyword test is a substring search in exact letter case: it hits inside longer words and
// host names, misses capitalised forms and words split by a space, and finds nothing in an empty
// text.
TEST(KeywordTest, WordsAnywhereInExactLetterCase) {
    const KeywordCase cases[] = {
        {"http://www.bloodhound.org/", true},       // inside a longer word
        {"weather in middlesex", true},             // inside a place name
        {"stripes", true},
        {"SEX", false},                             // capital letters
        {"Porn", false},
        {"http://NAKED.example.com", false},
        {"se x", false},
        {"nud e", false},
        {"", false},
        {"http://www.example.com/news?q=a+b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hasKeyword(c.text), c.hit) << c.text;
    // Every entry of kKeywords must hit on its own, so any keyword added to the list is covered
    // here too.
    for (const auto keyword : kKeywords) EXPECT_TRUE(hasKeyword(keyword)) << keyword;
}

// One blocked-site case: the six-entry list, the typed address, and whether that address should be
// blocked.
struct SiteCase {
    const char* name;
    Sites sites;
    const char* address;
    bool hit;
};

// Prints only the case name, so a failing parameter is reported by its name rather than as raw
// member bytes.
void PrintTo(const SiteCase& c, std::ostream* out) { *out << c.name; }

// Builds a six-entry list where only the first entry varies; the other five are filler hosts that
// no address in these cases contains.
Sites only(const char* site1) { return {site1, "http://one.test", "http://two.test", "http://three.test", "http://four.test", "http://five.test"}; }

class BlockedSiteTest : public ::testing::TestWithParam<SiteCase> {};

TEST_P(BlockedSiteTest, MatchesAtTheFirstOrSecondCharacterOnly) {
    const auto& c = GetParam();
    EXPECT_EQ(hitsBlockedSite(c.address, c.sites), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Sites, BlockedSiteTest,
    ::testing::Values(
        SiteCase{"typed_with_scheme", only("http://www.bad.com"), "http://www.bad.com", true},
        SiteCase{"typed_with_scheme_and_path", only("http://www.bad.com"), "http://www.bad.com/a/page.html", true},
        SiteCase{"typed_without_scheme", only("http://www.bad.com"), "www.bad.com", true},
        SiteCase{"typed_without_scheme_with_port", only("http://127.0.0.2"), "127.0.0.2:8080/clean", true},
        SiteCase{"listed_without_scheme_typed_with", only("127.0.0.2"), "http://127.0.0.2:8080/clean", true},
        SiteCase{"scheme_and_host_in_capitals", only("http://www.bad.com"), "HTTP://WWW.BAD.COM/", true},
        SiteCase{"listed_in_capitals", only("http://WWW.Bad.com"), "http://www.bad.com/", true},
        SiteCase{"path_keeps_its_letter_case", only("bad.com/Private"), "http://bad.com/private", false},
        SiteCase{"one_character_in_front", only("http://www.bad.com"), " http://www.bad.com", true},
        SiteCase{"first_at_position_3", only("bad.com"), "a.bad.com", false},
        SiteCase{"first_at_position_3_without_scheme", only("bad.com"), "http://a.bad.com", false},
        SiteCase{"first_at_position_3_also_later", only("ab"), "xxab ab", false},
        SiteCase{"in_the_path_only", only("bad.com"), "http://good.org/bad.com", false},
        SiteCase{"box_left_at_scheme_names_no_site", only("http://"), "http://any.where.org/", false},
        SiteCase{"box_left_at_https_names_no_site", only("https://"), "https://secure.org", false},
        SiteCase{"emptied_box_names_no_site", only(""), "a", false},
        SiteCase{"emptied_box_and_empty_address", only(""), "", false},
        SiteCase{"five_boxes_at_scheme_one_site",
                 Sites{"http://127.0.0.2", "http://", "http://", "http://", "http://", "http://"},
                 "http://127.0.0.1:8080/", false},
        SiteCase{"sixth_site", Sites{"a.test", "b.test", "c.test", "d.test", "e.test", "http://f.test"},
                 "http://f.test/x", true},
        SiteCase{"no_site_matches", Sites{"a.test", "b.test", "c.test", "d.test", "e.test", "f.test"},
                 "http://g.test/", false}),
    [](const auto& p) { return std::string(p.param.name); });

// What the engine is about to load, as the guard reads it: the server
// decodes what the address escapes, and a host has no letter case.
TEST(AddressToJudge, SmallHostAndDecodedRest) {
    // Only the scheme and host are lowered, and only well-formed percent escapes after the host
    // are decoded; a lone %, an invalid escape and an escape inside the host stay as typed, and an
    // empty address stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8080/p%6Frn-path", "http://127.0.0.1:8080/porn-path"},
        {"http://PORN.localhost:8080/clean", "http://porn.localhost:8080/clean"},
        {"HTTP://Example.ORG/Path?Q=%4E%61ked#X", "http://example.org/Path?Q=Naked#X"},
        {"http://example.org/100%", "http://example.org/100%"},
        {"http://example.org/%zz%4", "http://example.org/%zz%4"},
        {"http://ex%61mple.org/", "http://ex%61mple.org/"},
        {"file:///home/Me/na%6Bed.txt", "file:///home/Me/naked.txt"},
        {"", ""},
    };
    for (const auto& [address, judged] : cases) EXPECT_EQ(addressToJudge(address), judged) << address;
    // Decoding matters to the guard: the escaped path holds a keyword only after addressToJudge,
    // and the auto switch alone then blocks it even with an empty site list.
    EXPECT_TRUE(addressBlocked(addressToJudge("http://127.0.0.1:8080/p%6Frn-path"), true, false, only("")));
}

// Over all four switch settings, the keyword address is blocked exactly when autoBlock is on, the
// listed site exactly when manualBlock is on, and the clean address never.
TEST(AddressCheck, EachTestOnlyWithItsSwitch) {
    const Sites sites = only("http://www.bad.com");
    const char* keywordAddress = "http://www.porn.example/";
    const char* siteAddress = "http://www.bad.com/";
    const char* cleanAddress = "http://www.good.org/";
    for (const bool autoBlock : {false, true}) {
        for (const bool manualBlock : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "auto " << autoBlock << ", manual " << manualBlock);
            EXPECT_EQ(addressBlocked(keywordAddress, autoBlock, manualBlock, sites), autoBlock);
            EXPECT_EQ(addressBlocked(siteAddress, autoBlock, manualBlock, sites), manualBlock);
            EXPECT_FALSE(addressBlocked(cleanAddress, autoBlock, manualBlock, sites));
        }
    }
}

}  // namespace
}  // namespace obre::browser::guard
