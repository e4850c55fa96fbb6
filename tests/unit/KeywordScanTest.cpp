// Every form of the keyword scan the processor can run, held to the same
// cases: a keyword planted at every position of texts that span several
// vector blocks, at every alignment of the text in memory, over fillers full
// of near misses; and agreement with a plain search on random texts.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "browser/ContentGuard.h"
#include "browser/KeywordScan.h"

namespace obre::browser::guard {
namespace {

struct Form {
    const char* name;
    bool (*scan)(std::string_view);
    bool available;
};

void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

std::vector<Form> forms() {
    std::vector<Form> all{{"scalar", &scan::scalar, true}, {"best", &scan::best, true}};
#if defined(__x86_64__)
    all.push_back({"sse2", &scan::sse2, true});
    all.push_back({"avx2", &scan::avx2, scan::avx2Available()});
    all.push_back({"avx512", &scan::avx512, scan::avx512Available()});
#endif
    return all;
}

// The plain definition: some keyword occurs as a substring.
bool reference(std::string_view text) {
    for (const auto keyword : kKeywords) {
        if (text.find(keyword) != std::string_view::npos) return true;
    }
    return false;
}

// Fillers without a keyword that keep the vector filters busy: keywords
// missing their last letter, capitals, bytes that share a keyword letter's
// low bits ("3%8" looks like "sex" to a six-bit lookup), and non-ASCII bytes.
const std::vector<std::string>& fillers() {
    static const std::vector<std::string> all{
        "se rap fuc bloo por nud nake stri SEX Rape 3%8 r!p% \xC3\xA9t\xC3\xA9 strong string block ",
        std::string(64, '\xF3'),
        "sesesesese rararara nununu nanana ststst blblbl popopo fufufu ",
        std::string(64, ' ')};
    return all;
}

// A text of `size` bytes cut from a filler, placed at `offset` bytes past a
// 64-byte boundary so that the vector blocks fall differently.
class Placed {
public:
    Placed(const std::string& filler, std::size_t size, std::size_t offset) : buffer_(offset + size + 64, '\0'), offset_(offset) {
        for (std::size_t i = 0; i < size; ++i) buffer_[offset + i] = filler[i % filler.size()];
        size_ = size;
    }
    char* data() { return aligned() + offset_; }
    std::string_view view() { return {data(), size_}; }

private:
    char* aligned() {
        const auto address = reinterpret_cast<std::uintptr_t>(buffer_.data());
        return buffer_.data() + (64 - address % 64) % 64;
    }
    std::string buffer_;
    std::size_t offset_;
    std::size_t size_ = 0;
};

class KeywordScan : public ::testing::TestWithParam<Form> {
protected:
    void SetUp() override {
        if (!GetParam().available) GTEST_SKIP() << GetParam().name << " is not available on this processor";
    }
    bool scan(std::string_view text) const { return GetParam().scan(text); }
};

TEST_P(KeywordScan, FillersAloneHoldNoKeyword) {
    for (const auto& filler : fillers()) {
        for (std::size_t size = 0; size <= 700; size += 7) {
            Placed text(filler, size, 5);
            ASSERT_FALSE(reference(text.view()));
            EXPECT_FALSE(scan(text.view())) << "size " << size;
        }
    }
}

// Texts of 700 bytes span a head before the first cache line, blocks of 64
// and 256 bytes, and a tail; every start position is tried.
TEST_P(KeywordScan, FindsAKeywordPlantedAtEveryPositionAndAlignment) {
    constexpr std::size_t kSize = 700;
    for (const std::size_t offset : {0, 1, 13, 31, 32, 47, 63}) {
        for (const auto& filler : fillers()) {
            for (const auto keyword : kKeywords) {
                Placed text(filler, kSize, offset);
                for (std::size_t at = 0; at + keyword.size() <= kSize; ++at) {
                    const std::string saved(text.data() + at, keyword.size());
                    keyword.copy(text.data() + at, keyword.size());
                    ASSERT_TRUE(scan(text.view())) << keyword << " at " << at << ", offset " << offset;
                    saved.copy(text.data() + at, saved.size());
                }
            }
        }
    }
}

// Each length up to several blocks: a keyword as the very first and the very
// last bytes, and a keyword cut short by the end of the text.
TEST_P(KeywordScan, KeywordsAtTheVeryStartAndEndOfEveryLength) {
    const auto& filler = fillers().front();
    for (const std::size_t offset : {0, 17}) {
        for (const auto keyword : kKeywords) {
            for (std::size_t size = keyword.size(); size <= 600; ++size) {
                Placed front(filler, size, offset);
                keyword.copy(front.data(), keyword.size());
                EXPECT_TRUE(scan(front.view())) << keyword << " first in " << size;

                Placed back(filler, size, offset);
                keyword.copy(back.data() + size - keyword.size(), keyword.size());
                EXPECT_TRUE(scan(back.view())) << keyword << " last in " << size;

                // A space in front keeps the filler from completing it.
                Placed cut(filler, size, offset);
                cut.data()[size - keyword.size()] = ' ';
                keyword.substr(0, keyword.size() - 1).copy(cut.data() + size - keyword.size() + 1, keyword.size() - 1);
                ASSERT_FALSE(reference(cut.view()));
                EXPECT_FALSE(scan(cut.view())) << keyword << " cut short at the end of " << size;
            }
        }
    }
}

// Each text alone in an allocation of its exact size, ending in a keyword
// that lacks its last letter: a build with the address sanitizer reports any
// read past the end.
TEST_P(KeywordScan, ReadsNothingPastTheEnd) {
    const auto& filler = fillers().front();
    for (std::size_t size = 0; size <= 700; ++size) {
        const auto text = std::make_unique<char[]>(size);
        for (std::size_t i = 0; i < size; ++i) text[i] = filler[i % filler.size()];
        if (size >= 5) std::string_view(" stri").copy(text.get() + size - 5, 5);
        const std::string_view view(text.get(), size);
        EXPECT_EQ(scan(view), reference(view)) << "size " << size;
    }
}

// The shortest keyword followed by bytes no keyword letter has: the end of
// its window must take any byte.
TEST_P(KeywordScan, ShortKeywordBeforeAnyByte) {
    for (const char after : {'\0', '\x80', '\xE9', '\xFF', '\x0F', ' '}) {
        for (std::size_t at = 0; at < 300; ++at) {
            std::string text(300, '\xF3');
            text.replace(at, 3, "sex");
            if (at + 3 < text.size()) text[at + 3] = after;
            EXPECT_TRUE(scan(text)) << "at " << at << " before byte " << static_cast<int>(static_cast<unsigned char>(after));
        }
    }
}

TEST_P(KeywordScan, AgreesWithAPlainSearchOnRandomTexts) {
    // Pieces of keywords, their capitals and look-alike bytes: joined at
    // random they make keywords and near misses frequent.
    static const std::vector<std::string> kPieces{"se", "x", "ra", "pe", "fu", "ck", "bl", "oo", "d", "po", "rn",
                                                  "nu", "de", "na", "ke", "st", "ri", "p", "S", "3%8", "\xF3", " "};
    std::mt19937 random(7);
    int hits = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto size = std::uniform_int_distribution<std::size_t>(0, 400)(random);
        const auto offset = std::uniform_int_distribution<std::size_t>(0, 63)(random);
        std::string joined;
        while (joined.size() < size) joined += kPieces[std::uniform_int_distribution<std::size_t>(0, kPieces.size() - 1)(random)];
        Placed text(joined, size, offset);
        const bool expected = reference(text.view());
        ASSERT_EQ(scan(text.view()), expected) << "round " << round;
        hits += expected;
    }
    // Both answers must have come up often for the comparison to mean much.
    EXPECT_GT(hits, 300);
    EXPECT_LT(hits, 2700);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, KeywordScan, ::testing::ValuesIn(forms()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace obre::browser::guard
