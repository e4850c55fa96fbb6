/*
 * Tests that downloadFileName turns a suggested name and the download's address into a bare file
 * name with no folder part. It also checks that a long name is cut to kMaxFileNameBytes without
 * splitting a character.
 */
#include "downloads/DownloadName.h"

#include <gtest/gtest.h>

namespace obre::downloads {
namespace {

struct NameCase {
    const char* suggested;
    const char* address;
    std::string expected;
};

class DownloadName : public testing::TestWithParam<NameCase> {};

TEST_P(DownloadName, IsANameNeverAPath) {
    const auto& c = GetParam();
    EXPECT_EQ(c.expected, downloadFileName(c.suggested, c.address)) << "suggested: " << c.suggested;
}

// Per these cases, only the text after the last slash or backslash is kept, control and invalid
// bytes are dropped, a leading dot and trailing spaces or dots are trimmed, and valid multi-byte
// text stays; when nothing is left, the address path's last segment is used, decoded and cut to
// its last component, without the query, and download when that is empty too.
INSTANTIATE_TEST_SUITE_P(
    HostileSuggestions, DownloadName,
    testing::Values(
        NameCase{"report.pdf", "http://a.test/x", "report.pdf"},
        NameCase{"../.config/autostart/evil.desktop", "http://a.test/x", "evil.desktop"},
        NameCase{"/home/someone/abs_evil.txt", "http://a.test/x", "abs_evil.txt"},
        NameCase{"..\\..\\Windows\\evil.bat", "http://a.test/x", "evil.bat"},
        NameCase{"a\x01" "b\nc\x1b.txt", "http://a.test/x", "abc.txt"},
        NameCase{"name\xc2\x85with-c1.txt", "http://a.test/x", "namewith-c1.txt"},
        NameCase{"invoice\xe2\x80\xaetxt.exe", "http://a.test/x", "invoicetxt.exe"},
        NameCase{".bashrc", "http://a.test/x", "bashrc"},
        NameCase{"  spaced name.txt. ", "http://a.test/x", "spaced name.txt"},
        NameCase{"caf\xc3\xa9.txt", "http://a.test/x", "caf\xc3\xa9.txt"},
        NameCase{"bad\xff" "byte.txt", "http://a.test/x", "badbyte.txt"},
        // Nothing left of the suggestion: the address's last segment, decoded.
        NameCase{"..", "http://a.test/files/my%20file.zip?x=1", "my file.zip"},
        NameCase{"", "http://a.test/files/..%2F..%2Fetc%2Fpasswd", "passwd"},
        NameCase{"/", "http://a.test/", "download"},
        NameCase{"", "http://a.test", "download"},
        NameCase{"\x01\x02", "data:text/plain,hello", "download"}));

// With a 400-byte stem, the cut keeps only the last extension, .gz, and cuts .tar away with the
// stem, so the result is exactly kMaxFileNameBytes long and ends in a.gz.
TEST(DownloadNameLength, IsCutToWhatTheFileSystemTakesKeepingTheExtension) {
    const std::string longStem(400, 'a');
    const std::string name = downloadFileName(longStem + ".tar.gz", "");
    EXPECT_EQ(kMaxFileNameBytes, name.size());
    EXPECT_TRUE(name.ends_with("a.gz")) << name;

    // A cut never splits a character: 200 two-byte letters are 400 bytes.
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += "\xc3\xa9";
    const std::string cut = downloadFileName(wide + ".txt", "");
    EXPECT_LE(cut.size(), kMaxFileNameBytes);
    EXPECT_TRUE(cut.ends_with("\xc3\xa9.txt")) << cut;
    // With .txt kept, what is left of the stem must be whole two-byte characters, so its length is
    // even.
    EXPECT_EQ(0u, (cut.size() - 4) % 2);

    // What looks like an extension but is most of the name is cut with it.
    const std::string dotted = "x." + std::string(300, 'b');
    // Here the part after the dot is 300 bytes, so it is not kept whole as an extension, and the
    // name is still cut to the full limit.
    EXPECT_EQ(kMaxFileNameBytes, downloadFileName(dotted, "").size());
}

}  // namespace
}  // namespace obre::downloads
