// The content guard's tests over text: the keyword test, the blocked-site
// test with its position rule, and the address check that combines them.
#include <gtest/gtest.h>

#include "browser/ContentGuard.h"

namespace obre::browser::guard {
namespace {

struct KeywordCase {
    const char* text;
    bool hit;
};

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
    for (const auto keyword : kKeywords) EXPECT_TRUE(hasKeyword(keyword)) << keyword;
}

struct SiteCase {
    const char* name;
    Sites sites;
    const char* address;
    bool hit;
};

void PrintTo(const SiteCase& c, std::ostream* out) { *out << c.name; }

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
        SiteCase{"typed_without_scheme", only("http://www.bad.com"), "www.bad.com", false},
        SiteCase{"other_letter_case", only("http://www.bad.com"), "HTTP://WWW.BAD.COM", false},
        SiteCase{"one_character_in_front", only("http://www.bad.com"), " http://www.bad.com", true},
        SiteCase{"first_at_position_3", only("bad.com"), "a.bad.com", false},
        SiteCase{"first_at_position_3_also_later", only("ab"), "xxab ab", false},
        SiteCase{"box_left_at_scheme_blocks_every_scheme_address", only("http://"), "http://any.where.org/", true},
        SiteCase{"box_left_at_scheme_leaves_other_addresses", only("http://"), "www.any.where.org", false},
        SiteCase{"box_left_at_scheme_and_https", only("http://"), "https://secure.org", false},
        SiteCase{"emptied_box_blocks_every_address", only(""), "a", true},
        SiteCase{"emptied_box_and_empty_address", only(""), "", false},
        SiteCase{"sixth_site", Sites{"a.test", "b.test", "c.test", "d.test", "e.test", "http://f.test"},
                 "http://f.test/x", true},
        SiteCase{"no_site_matches", Sites{"a.test", "b.test", "c.test", "d.test", "e.test", "f.test"},
                 "http://g.test/", false}),
    [](const auto& p) { return std::string(p.param.name); });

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
