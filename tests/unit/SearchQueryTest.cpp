// Search words as a form query value.
#include <gtest/gtest.h>

#include "browser/SearchQuery.h"

namespace obre::browser {
namespace {

TEST(SearchQuery, WordsAreEncodedAsAFormValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"c++", "c%2B%2B"},
        {"R&D", "R%26D"},
        {"a#b", "a%23b"},
        {"two words", "two+words"},
        {"  x  ", "++x++"},
        {"", ""},
        {"100%", "100%25"},
        {"a=b?c/d:e", "a%3Db%3Fc%2Fd%3Ae"},
        {"-_.~AZaz09", "-_.~AZaz09"},
        {"caf\xC3\xA9", "caf%C3%A9"},  // UTF-8 bytes one by one
        {"\"q\"+'", "%22q%22%2B%27"},
    };
    for (const auto& [words, query] : cases) EXPECT_EQ(formEncode(words), query) << words;
}

}  // namespace
}  // namespace obre::browser
