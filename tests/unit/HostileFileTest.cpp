// Whatever another user leaves at a settings file's name (a FIFO, a link, a
// huge sparse file, a folder, a device) is read as a missing file, never waited
// on, never followed and never written through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include "bookmarks/CategoryFile.h"
#include "fakes/TestProgram.h"
#include "fakes/Unprivileged.h"
#include "options/Form2.h"
#include "settings/Files.h"
#include "settings/SettingsFile.h"

namespace obre {
namespace {

namespace fs = std::filesystem;
using fakes::readFile;
using fakes::writeFile;

// Generous: a file that is waited on never ends at all.
constexpr unsigned kNoHang = 30;
const std::string kVictimText = "\"true\"\r\n\"victim.example.com\"\r\n";

struct Hostile {
    const char* kind;
    bool regular;  // a regular file (too large): appends may go in, reads give nothing
    // Puts the hostile thing at `at`; `victim` is a file elsewhere holding
    // kVictimText. False when it cannot be made here (a device needs root).
    std::function<bool(const fs::path& at, const fs::path& victim)> make;
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.kind; }

const std::vector<Hostile>& hostileKinds() {
    static const std::vector<Hostile> kinds{
        {"fifo", false, [](const fs::path& at, const fs::path&) { return ::mkfifo(at.c_str(), 0666) == 0; }},
        {"symlink_to_a_file", false,
         [](const fs::path& at, const fs::path& victim) { return ::symlink(victim.c_str(), at.c_str()) == 0; }},
        {"symlink_to_dev_zero", false, [](const fs::path& at, const fs::path&) { return ::symlink("/dev/zero", at.c_str()) == 0; }},
        {"dangling_symlink", false,
         [](const fs::path& at, const fs::path& victim) {
             return ::symlink((victim.string() + ".new").c_str(), at.c_str()) == 0;
         }},
        {"huge_sparse_file", true,
         [](const fs::path& at, const fs::path&) {
             // Settings that turn both blocks on, then 512 MiB of holes.
             writeFile(at, kVictimText);
             return ::truncate(at.c_str(), 512L * 1024 * 1024) == 0;
         }},
        {"just_over_the_limit", true,
         [](const fs::path& at, const fs::path&) {
             writeFile(at, kVictimText + std::string(settings::kMaxFileSize, ' '));
             return true;
         }},
        {"directory", false, [](const fs::path& at, const fs::path&) { return ::mkdir(at.c_str(), 0777) == 0; }},
        {"char_device_zero", false,
         [](const fs::path& at, const fs::path&) { return ::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0; }},
    };
    return kinds;
}

const std::vector<std::string_view> kSystemNames{settings::kAutoBlockFile, settings::kManualBlockFile,
                                                 settings::kParentalPasswordFile};
const std::vector<std::string_view> kAppNames{settings::kHomepageFile,  settings::kSearchFile,
                                              settings::kHistoryModeFile, settings::kStartModeFile,
                                              settings::kLastPageFile,  settings::kHandOffFile,
                                              settings::kSplashMarkerFile, "default.dat"};

std::string kindOf(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return "missing";
    if (S_ISREG(st.st_mode)) return "file";
    if (S_ISLNK(st.st_mode)) return "link";
    return "other";
}

class HostileFiles : public ::testing::TestWithParam<Hostile> {
protected:
    fakes::TempDir outside;
    fs::path victim() const { return outside.path() / "victim.dat"; }
    void SetUp() override { writeFile(victim(), kVictimText); }
    void expectVictimUntouched() const {
        EXPECT_EQ(readFile(victim()), kVictimText);
        EXPECT_FALSE(fs::exists(victim().string() + ".new"));
    }
};

// Each access pattern at each name: reads give nothing, writes do not go
// through, and nothing waits.
TEST_P(HostileFiles, EachAccessAtEachNameEndsWithoutFollowing) {
    const auto& kind = GetParam();
    fakes::TempDir dir;
    const settings::Folder folders[] = {settings::Folder(dir.path()),
                                        settings::Folder(dir.path(), settings::Sharing::Group)};
    std::vector<std::string_view> names = kSystemNames;
    names.insert(names.end(), kAppNames.begin(), kAppNames.end());
    for (const auto name : names) {
        const fs::path at = dir.path() / std::string(name);
        if (!kind.make(at, victim())) GTEST_SKIP() << kind.kind << " cannot be made here";
        const std::string before = kindOf(at);
        for (const auto& folder : folders) {
            const auto file = folder.file(name);
            EXPECT_TRUE(fakes::runWithin(kNoHang, [&] {
                EXPECT_FALSE(file.read()) << name;
                EXPECT_EQ(file.append("\"mordaxe\"").ok(), kind.regular) << name;
                EXPECT_FALSE(file.seededRead("\"mordaxe\"")) << name;
                EXPECT_FALSE(bookmarks::CategoryReader::open(file)) << name;
            })) << kind.kind << " at " << name << ": hung or failed";
            EXPECT_EQ(kindOf(at), before) << name;
        }
        expectVictimUntouched();
        fs::remove_all(at);
    }
}

// A replace puts a regular file at the name in place of a link, a FIFO, a
// device or a file; it refuses a folder. It never writes through.
TEST_P(HostileFiles, ReplaceTakesTheNameWithoutFollowing) {
    const auto& kind = GetParam();
    fakes::TempDir dir;
    const settings::Folder shared(dir.path(), settings::Sharing::Group);
    const fs::path at = dir.path() / "psset1.dat";
    if (!kind.make(at, victim())) GTEST_SKIP() << kind.kind << " cannot be made here";
    const bool isFolder = fs::is_directory(fs::symlink_status(at));
    EXPECT_TRUE(fakes::runWithin(kNoHang, [&] {
        const auto result = shared.file("psset1.dat").replace({"\"false\""});
        EXPECT_EQ(result.ok(), !isFolder) << result.reason;
    }));
    if (!isFolder) {
        EXPECT_EQ(kindOf(at), "file");
        EXPECT_EQ(readFile(at), "\"false\"\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(at.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
    expectVictimUntouched();
}

// The whole program with hostile things at every name in both folders:
// windows open with their defaults, the options dialog loads unguarded and
// "Set Parental Options" reports the password file instead of asking.
TEST_P(HostileFiles, ProgramStartsWithItsDefaults) {
    const auto& kind = GetParam();
    fakes::TestProgram t;
    for (const auto name : kSystemNames) {
        if (!kind.make(t.system(std::string(name)), victim())) GTEST_SKIP() << kind.kind << " cannot be made here";
    }
    for (const auto name : kAppNames) ASSERT_TRUE(kind.make(t.app(std::string(name)), victim()));
    EXPECT_TRUE(fakes::runWithin(kNoHang, [&] {
        auto& w = t.openWindow();
        EXPECT_FALSE(w.guard().settings().autoBlock);
        EXPECT_FALSE(w.guard().settings().manualBlock);
        EXPECT_EQ(fakes::TestProgram::web(w).navigated,
                  std::vector<std::string>{std::string(settings::kDefaultHomepage)});
        t.program->showOptions();
        auto* d = t.program->loaded<options::Form2>();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->autoBlockOn);
        EXPECT_FALSE(d->manualBlockOn);
        d->psset.click();
        EXPECT_TRUE(t.host.inputRequests.empty());
        ASSERT_EQ(t.host.messages.size(), 1u);
        EXPECT_NE(t.host.messages[0].text.find(t.system("ps.dat").string()), std::string::npos)
            << t.host.messages[0].text;
    })) << kind.kind;
    expectVictimUntouched();
}

INSTANTIATE_TEST_SUITE_P(Settings, HostileFiles, ::testing::ValuesIn(hostileKinds()),
                         [](const ::testing::TestParamInfo<Hostile>& row) { return std::string(row.param.kind); });

}  // namespace
}  // namespace obre
