// Faults at the file level: a full disk, bad file contents, files left behind
// by a killed program, two programs writing at once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "browser/frmSplash.h"
#include "fakes/TestProgram.h"
#include "settings/Files.h"
#include "settings/SettingsFile.h"

namespace obre {
namespace {

using fakes::TestProgram;
// Default homepage as a string, which a window that found no other start page navigates to.
const std::string kDefault(settings::kDefaultHomepage);

// Runs the body in a child process whose files may not grow past `limit`
// bytes: every write beyond it fails as on a full disk.
bool withFileSizeLimit(rlim_t limit, const std::function<void()>& body) {
    // Buffered output is flushed so that the child does not write it a second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{limit, limit};
        // Exit code 3 reports that the limit could not be set, so the check fails instead of
        // running the body without a limit.
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(3);
        // The body's EXPECTs fail inside the child; they reach the parent only as exit code 1.
        // _exit keeps the child from running the parent's exit handlers.
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    // Success requires a normal exit with code 0, so a child killed by a signal also counts as
    // failure.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FullDisk, ReplaceAndAppendLeaveTheOldFileWhole) {
    fakes::TempDir dir;
    const settings::Folder folder(dir.path());
    const std::string old = "\"http://old.example.org/\"\r\n";
    fakes::writeFile(dir.path() / "data.dat", old);
    // The 40-byte cap is above the 27-byte old file but below the 114-byte new line, so both the
    // replace and the append must fail partway.
    EXPECT_TRUE(withFileSizeLimit(40, [&] {
        const std::string longAddress = "\"http://" + std::string(100, 'x') + ".org/\"";
        const auto replaced = folder.file("data.dat").replace({longAddress});
        EXPECT_FALSE(replaced.ok());
        // The reason given is the system's message for a write past the file size limit.
        EXPECT_EQ(replaced.reason, "File too large");
        EXPECT_FALSE(folder.file("data.dat").append(longAddress).ok());
    }));
    EXPECT_EQ(fakes::readFile(dir.path() / "data.dat"), old);
    // Only data.dat may remain in the folder, which shows that the failed replace removed its
    // working file.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST(FullDisk, WindowsStillOpenAndClose) {
    TestProgram t;
    t.writeApp("end.dat", "http://before.example.com/\r\n");
    // With a zero cap no file can grow, yet a window still opens at the default page and closes;
    // end.dat keeps what it held.
    EXPECT_TRUE(withFileSizeLimit(0, [&] {
        auto& w = t.openWindow();
        EXPECT_EQ(TestProgram::web(w).navigated, std::vector<std::string>{kDefault});
        w.Text1.setText("http://after.example.com/");
        t.program->closeRequested(w);
        EXPECT_TRUE(t.program->browserWindows().empty());
    }));
    EXPECT_EQ(t.readApp("end.dat"), "http://before.example.com/\r\n");
}

// Whatever a settings file holds, reading it falls back to a default and
// never hangs or crashes.
TEST(BadSettingsFiles, StartUpFallsBackToDefaults) {
    // The length 7 is given explicitly so that the embedded zero bytes are kept in the string.
    const std::string nul("\0\0\"x\0\"\0", 7);
    const std::vector<std::pair<const char*, std::string>> contents{
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x00\x01", 12)},
        {"nul bytes", nul},
        {"unterminated quote", "\"http://never.closed"},
        {"one 10 MiB line", std::string(10u << 20, 'a')},
        {"only commas", ",,,,\r\n"},
    };
    // Every case gets a fresh program, with all five app files and both system files filled with
    // the same contents.
    for (const auto& [what, text] : contents) {
        TestProgram t;
        for (const char* f : {"rm.dat", "startm.dat", "end.dat", "data.dat", "url.dat"}) t.writeApp(f, text);
        for (const char* f : {"psset1.dat", "psset2.dat"}) t.writeSystem(f, text);
        auto& w = t.openWindow();
        const auto& web = TestProgram::web(w);
        // Start-up must end in exactly one navigation or one cannot-open, whatever the files hold.
        ASSERT_EQ(web.navigated.size() + web.cannotOpen.size(), 1u) << what;
        EXPECT_FALSE(w.guard().settings().autoBlock) << what;
        EXPECT_FALSE(w.guard().settings().manualBlock) << what;
        EXPECT_FALSE(t.appExists("url.dat")) << what;
    }
}

// url.dat and load.dat left by a program that died are both used once and removed. The first of
// the two windows takes the handed-over address; the second takes the default page.
TEST(LeftBehind, HandOffAndSplashMarkersOfAKilledProgram) {
    TestProgram t;
    t.writeApp("url.dat", "\"http://handed.example.net/\"\r\n\"check\"\r\n");
    t.writeApp("load.dat", "\"l\"\r\n");
    auto& splash = t.program->start();
    splash.Form_KeyPress('2');
    const auto windows = t.program->browserWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(TestProgram::web(*windows[0]).navigated.front(), "http://handed.example.net/")
        << "the first window takes the address left behind";
    EXPECT_EQ(TestProgram::web(*windows[1]).navigated.front(), kDefault);
    EXPECT_EQ(splash.ProgressBar1.max(), 3500) << "a plain marker means the long run";
    EXPECT_FALSE(t.appExists("url.dat"));
    EXPECT_FALSE(t.appExists("load.dat"));
}

TEST(TwoPrograms, SavingTheSameFileAtOnceLeavesOneWholeVersion) {
    fakes::TempDir dir;
    const settings::Folder folder(dir.path());
    auto writer = [&](char letter) {
        // Each writer replaces the file 300 times with three lines; a whole version is these
        // lines, each ending in CRLF.
        const std::vector<std::string> lines{"\"" + std::string(4000, letter) + "\"", "2", "\"end\""};
        for (int i = 0; i < 300; ++i) {
            // Exit code 2 reports a failed replace to the parent.
            if (!folder.file("search.dat").replace(lines).ok()) ::_exit(2);
        }
        ::_exit(0);
    };
    // Flushed once for both forks, so that neither child repeats buffered output.
    std::fflush(nullptr);
    const pid_t a = ::fork();
    // The writer ends with _exit, so a child never runs the code after its fork.
    if (a == 0) writer('a');
    const pid_t b = ::fork();
    if (b == 0) writer('b');

    int whole = 0;
    int statusA = 0;
    while (true) {
        // Polled with WNOHANG; the file is read once more after writer a has finished.
        const bool aDone = ::waitpid(a, &statusA, WNOHANG) == a;
        const std::string seen = fakes::readFile(dir.path() / "search.dat");
        // An empty read, such as one before the first save, is not judged.
        if (!seen.empty()) {
            const bool allA = seen == "\"" + std::string(4000, 'a') + "\"\r\n2\r\n\"end\"\r\n";
            const bool allB = seen == "\"" + std::string(4000, 'b') + "\"\r\n2\r\n\"end\"\r\n";
            // A read that is neither writer's full content means some reader saw a mixed or
            // partial file.
            ASSERT_TRUE(allA || allB) << "a mixed or partial file of " << seen.size() << " bytes";
            ++whole;
        }
        if (aDone) break;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(b, &status, 0), b);
    EXPECT_EQ(WEXITSTATUS(statusA), 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // At least one whole version must have been seen, so the check above actually ran.
    EXPECT_GT(whole, 0);
}

}  // namespace
}  // namespace obre

namespace obre {
namespace {

TEST(SystemFolder, MissingFolderLeavesTheGuardAtItsDefaults) {
    fakes::TempDir app;
    fakes::FakeHost host;
    // The second folder, used for system files such as psset1.dat and psset2.dat, does not exist.
    Program program(host, Folders{settings::Folder(app.path()), settings::Folder(app.path() / "no-such-folder")});
    auto& w = program.openBrowserWindow();
    EXPECT_FALSE(w.guard().settings().autoBlock);
    EXPECT_FALSE(w.guard().settings().manualBlock);
    w.Text1.setText("sex.example.com");
    w.go_Click();
    EXPECT_TRUE(host.messages.empty()) << "nothing is guarded";
    EXPECT_EQ(static_cast<fakes::FakeWebBrowser&>(w.web).navigated.back(), "http://sex.example.com");
}

}  // namespace
}  // namespace obre
