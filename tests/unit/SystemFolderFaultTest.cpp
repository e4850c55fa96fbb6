// The machine-wide system folder missing or closed to the user: windows open
// unguarded, as with no parental settings at all, and say nothing about it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fakes/TestProgram.h"
#include "fakes/Unprivileged.h"
#include "settings/Files.h"

namespace obre {
namespace {

using fakes::TestProgram;

TEST(SystemFolderFault, WindowsOpenWithTheGuardOff) {
    const std::vector<std::pair<const char*, void (*)(const std::filesystem::path&)>> faults{
        {"missing", [](const std::filesystem::path& folder) { std::filesystem::remove_all(folder); }},
        {"unreadable", [](const std::filesystem::path& folder) { ::chmod(folder.c_str(), 0); }},
    };
    for (const auto& [what, fault] : faults) {
        TestProgram t;
        // Settings that would turn both blocks on, were they readable.
        t.writeSystem("psset1.dat", "\"true\"\r\n");
        t.writeSystem("psset2.dat", "\"true\"\r\n\"\"\r\n");
        ::chmod(t.appDir.path().c_str(), 0777);
        fault(t.systemDir.path());
        EXPECT_TRUE(fakes::runUnprivileged([&] {
            auto& w = t.openWindow();
            EXPECT_FALSE(w.guard().settings().autoBlock) << what;
            EXPECT_FALSE(w.guard().settings().manualBlock) << what;
            EXPECT_EQ(TestProgram::web(w).navigated, std::vector<std::string>{std::string(settings::kDefaultHomepage)})
                << what;
            EXPECT_TRUE(t.host.messages.empty()) << what;
        })) << what;
    }
}

}  // namespace
}  // namespace obre
