// The rule that decides whether the executable's folder is the program
// folder.
#include <gtest/gtest.h>

#include "settings/ProgramFolder.h"

namespace obre::settings {
namespace {

// One parameter row: the case name that becomes the test's suffix, the folder as the program sees
// it, and whether it must count as a portable copy. Judging by the case names, the three flags
// after the path say whether the program runs as root, whether the user owns the folder and
// whether it is writable.
struct FolderCase {
    const char* name;
    ExecutableFolder folder;
    bool portable;
};

// Each FolderCase runs through the one test below, so a new rule becomes a new row rather than a
// new test.
class PortableCopyRule : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PortableCopyRule, OnlyAFolderTheUserOwnsAndMayWriteOutsideTheSystemFolders) {
    const auto& c = GetParam();
    EXPECT_EQ(isPortableCopy(c.folder), c.portable);
}

// The lambda turns each case name into the test name, so names must stay unique and be valid
// identifiers. For example "/opt/obre" owned and writable gives true, while
// "/usr/local/share/obre" with the same flags gives false because it lies under /usr. Running as
// root gives false even in /tmp, and an empty path gives false.
INSTANTIATE_TEST_SUITE_P(
    Folders, PortableCopyRule,
    ::testing::Values(
        FolderCase{"OwnWritableFolder", {"/home/ann/obre", false, true, true}, true},
        FolderCase{"OwnedBySomeoneElse", {"/home/bob/obre", false, false, true}, false},
        FolderCase{"OwnButReadOnly", {"/home/ann/obre", false, true, false}, false},
        FolderCase{"RunAsRoot", {"/root/obre", true, true, true}, false},
        FolderCase{"RootInATemporaryFolder", {"/tmp/obre-copy", true, true, true}, false},
        FolderCase{"UserOwnedUsrLocalBin", {"/usr/local/bin", false, true, true}, false},
        FolderCase{"UserOwnedUsrBin", {"/usr/bin", false, true, true}, false},
        FolderCase{"UserOwnedFolderBelowUsr", {"/usr/local/share/obre", false, true, true}, false},
        FolderCase{"UserOwnedOpt", {"/opt/obre", false, true, true}, true},
        FolderCase{"Missing", {"", false, true, true}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct PathCase {
    const char* path;
    bool system;
};

class SystemFolderRule : public ::testing::TestWithParam<PathCase> {};

// The path is streamed into the failure message because a bare true/false mismatch would not say
// which row failed.
TEST_P(SystemFolderRule, CoversTheSystemTreesAndNothingThatOnlyStartsLikeThem) {
    EXPECT_EQ(isSystemFolder(GetParam().path), GetParam().system) << GetParam().path;
}

// The root "/" itself counts as system. Matching goes by whole path components, so "/usrlocal" and
// "/binaries/obre" are not system folders even though they start with "/usr" and "/bin". A "usr"
// that is not at the root, as in "/home/ann/usr", does not count either.
INSTANTIATE_TEST_SUITE_P(Paths, SystemFolderRule,
                         ::testing::Values(PathCase{"/", true}, PathCase{"/usr", true}, PathCase{"/usr/bin", true},
                                           PathCase{"/usr/local/bin", true}, PathCase{"/bin", true},
                                           PathCase{"/sbin", true}, PathCase{"/lib64/x", true},
                                           PathCase{"/etc/obre", true}, PathCase{"/usrlocal", false},
                                           PathCase{"/binaries/obre", false}, PathCase{"/home/ann/usr", false},
                                           PathCase{"/tmp/obre", false}, PathCase{"/opt/obre", false}));

}  // namespace
}  // namespace obre::settings
