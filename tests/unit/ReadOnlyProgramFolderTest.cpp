// A program folder that cannot be written: windows still open and close, and
// nothing already stored is damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "browser/frmSplash.h"
#include "fakes/TestProgram.h"
#include "fakes/Unprivileged.h"
#include "settings/Files.h"

namespace obre {
namespace {

using fakes::TestProgram;

TEST(ReadOnlyProgramFolder, WindowsOpenAndCloseAndStoredFilesStayWhole) {
    TestProgram t;
    t.writeApp("data.dat", "\"http://home.example.org/\"\r\n");
    t.writeApp("end.dat", "http://last.example.com/\r\n");
    fakes::lockAgainstUnprivileged(t.appDir.path());
    fakes::lockAgainstUnprivileged(t.systemDir.path());

    EXPECT_TRUE(fakes::runUnprivileged([&] {
        auto& splash = t.program->start();
        splash.Form_KeyPress('2');
        ASSERT_EQ(t.program->browserWindows().size(), 2u);
        // No start page mode can be seeded, so the windows open the built-in homepage.
        for (auto* w : t.program->browserWindows()) {
            EXPECT_EQ(TestProgram::web(*w).navigated, std::vector<std::string>{std::string(settings::kDefaultHomepage)});
        }
        auto& w = *t.program->browserWindows().front();
        w.Text1.setText("somewhere.else.org");
        w.Command3.click();
        EXPECT_EQ(t.program->browserWindows().size(), 3u) << "New still opens a window";
        for (auto* window : t.program->browserWindows()) t.program->closeRequested(*window);
        EXPECT_TRUE(t.program->browserWindows().empty());
    }));
    EXPECT_EQ(t.readApp("data.dat"), "\"http://home.example.org/\"\r\n");
    EXPECT_EQ(t.readApp("end.dat"), "http://last.example.com/\r\n");
    EXPECT_FALSE(t.appExists("rm.dat"));
    EXPECT_FALSE(t.appExists("history.txt"));
}

}  // namespace
}  // namespace obre
