/*
 * Tests the settings file layer, where a Folder hands out File objects by plain name and each File
 * can replace, append, read, seed or take its contents as CRLF-ended lines. The fixture gives
 * every test a fresh temporary folder, so each file starts out absent unless the test writes it
 * first. Writes go through a temporary file in the folder. That is why a failed replace leaves no
 * stray entry, and why a file's mode comes from the folder's sharing kind rather than from the old
 * file. Reads still work where writes are refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fakes/TestProgram.h"
#include "fakes/Unprivileged.h"
#include "settings/SettingsFile.h"

namespace obre::settings {
namespace {

using fakes::readFile;
using fakes::writeFile;

class SettingsFileTest : public ::testing::Test {
protected:
    // Declared before folder because members are built in declaration order, and folder is built
    // from this directory's path.
    fakes::TempDir dir;
    Folder folder{dir.path()};
    // Each call asks the folder for the file again, so no File object is carried from one step of
    // a test to the next.
    File file(const char* name) const { return folder.file(name); }
    std::string contents(const char* name) const { return readFile(dir.path() / name); }
};

TEST_F(SettingsFileTest, ReplaceWritesExactlyTheLinesWithCrLf) {
    writeFile(dir.path() / "data.dat", "\"old\"\r\n\"more\"\r\n");
    // The second line is written without quotes: replace writes each string exactly as given and
    // adds only CRLF after it.
    ASSERT_TRUE(file("data.dat").replace({"\"new\"", "2"}));
    EXPECT_EQ(contents("data.dat"), "\"new\"\r\n2\r\n");
    // An empty list still creates the file, with zero bytes rather than a lone line end.
    ASSERT_TRUE(file("history.txt").replace({}));
    EXPECT_EQ(contents("history.txt"), "");
}

TEST_F(SettingsFileTest, AppendCreatesAndGrows) {
    ASSERT_TRUE(file("history.txt").append("a.com"));
    // An empty string still gets its own CRLF, so the file ends with two line ends in a row.
    ASSERT_TRUE(file("history.txt").append(""));
    EXPECT_EQ(contents("history.txt"), "a.com\r\n\r\n");
}

TEST_F(SettingsFileTest, ReadOfMissingFileFails) {
    EXPECT_FALSE(file("startm.dat").read());
    // firstField turns a failed read into nullopt, not into an empty string.
    EXPECT_EQ(firstField(file("startm.dat").read()), std::nullopt);
}

TEST_F(SettingsFileTest, SeededReadGivesDefaultForMissingOrEmptyFileAndGrowsOtherwise) {
    // A missing file is created holding the seed line, and firstField strips the seed's quotes.
    EXPECT_EQ(firstField(file("rm.dat").seededRead("\"1\"")), "1");
    EXPECT_EQ(contents("rm.dat"), "\"1\"\r\n");

    writeFile(dir.path() / "empty.dat", "");
    // A file that exists but is empty is treated like a missing one, so the seed's field comes
    // back.
    EXPECT_EQ(firstField(file("empty.dat").seededRead("\"d\"")), "d");

    writeFile(dir.path() / "data.dat", "\"http://home.org/\"\r\n");
    EXPECT_EQ(firstField(file("data.dat").seededRead("\"http://seed/\"")), "http://home.org/");
    EXPECT_EQ(firstField(file("data.dat").seededRead("\"http://seed/\"")), "http://home.org/");
    // When the file has content, each seeded read still appends the seed. Two reads therefore
    // leave two extra seed lines, while the first field stays the stored address.
    EXPECT_EQ(contents("data.dat"), "\"http://home.org/\"\r\n\"http://seed/\"\r\n\"http://seed/\"\r\n");
}

TEST_F(SettingsFileTest, TakenReadDeletesTheFile) {
    // With no file, the default comes back and the file stays absent afterwards.
    EXPECT_EQ(firstField(file("url.dat").takenRead("\"check\"")), "check");
    EXPECT_FALSE(file("url.dat").exists());

    writeFile(dir.path() / "url.dat", "\"http://handed.net/\"\r\n");
    EXPECT_EQ(firstField(file("url.dat").takenRead("\"check\"")), "http://handed.net/");
    EXPECT_FALSE(file("url.dat").exists());
}

// A replace or a created file takes the folder's mode, never the mode of
// what was there: a group-shared folder's files are 0664, a user's follow
// the umask.
TEST_F(SettingsFileTest, WritesTakeTheFoldersModeNeverTheOldFilesMode) {
    // With umask fixed at 022, a user's folder gives exactly 0644. The old mask is put back at the
    // end.
    const mode_t mask = ::umask(022);
    Folder shared(dir.path(), Sharing::Group);
    // The old modes are both wider and narrower than the expected ones, so a mode carried over
    // from the old file would show up either way.
    for (const mode_t old : {0777u, 0600u, 0644u}) {
        for (const auto& [where, expected] : {std::pair{&folder, 0644u}, std::pair{&shared, 0664u}}) {
            writeFile(dir.path() / "psset1.dat", "\"false\"\r\n");
            ::chmod((dir.path() / "psset1.dat").c_str(), old);
            // The file comes from the folder under test, so that folder's sharing kind decides the
            // mode the replacement gets.
            ASSERT_TRUE(where->file("psset1.dat").replace({"\"true\""}));
            struct stat st {};
            ASSERT_EQ(::stat((dir.path() / "psset1.dat").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, expected) << std::oct << old;
        }
    }
    for (const auto& [where, expected] : {std::pair{&folder, 0644u}, std::pair{&shared, 0664u}}) {
        // Removed first so that append has to create the file, instead of growing the one left by
        // the previous pass.
        std::filesystem::remove(dir.path() / "ps.dat");
        ASSERT_TRUE(where->file("ps.dat").append("\"mordaxe\""));
        struct stat st {};
        ASSERT_EQ(::stat((dir.path() / "ps.dat").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, expected);
    }
    ::umask(mask);
}

TEST_F(SettingsFileTest, FailedReplaceLeavesTheOldFileWholeAndNoLeftovers) {
    writeFile(dir.path() / "data.dat", "\"kept\"\r\n");
    // A folder that is no folder cannot take the temporary file, root or not.
    const Folder broken(dir.path() / "data.dat");
    const auto result = broken.file("x.dat").replace({"\"new\""});
    EXPECT_FALSE(result.ok());
    // The failure message names the file that was to be written.
    EXPECT_NE(result.message().find("x.dat"), std::string::npos);
    EXPECT_EQ(contents("data.dat"), "\"kept\"\r\n");

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // Only data.dat is left, so the failed replace left no temporary file behind.
    EXPECT_EQ(entries, 1u);
}

TEST_F(SettingsFileTest, ReadOnlyFolderRefusesWritesWithAReason) {
    writeFile(dir.path() / "end.dat", "http://before/\r\n");
    // Locks the folder so the unprivileged run below can neither create nor rewrite files in it.
    fakes::lockAgainstUnprivileged(dir.path());
    EXPECT_TRUE(fakes::runUnprivileged([&] {
        const auto replaced = file("end.dat").replace({"http://after/"});
        EXPECT_FALSE(replaced.ok());
        // reason holds the system's error text on its own.
        EXPECT_EQ(replaced.reason, "Permission denied");
        EXPECT_FALSE(file("end.dat").append("more").ok());
        // The seed cannot be appended here, yet the existing first field is still returned; it is
        // unquoted text in this file.
        EXPECT_EQ(firstField(file("end.dat").seededRead("\"seed\"")), "http://before/") << "reads still work";
    }));
    EXPECT_EQ(contents("end.dat"), "http://before/\r\n");
}

TEST(PlainFileNames, OnlyNamesInsideTheFolder) {
    // Names that begin with dots are allowed, unless the whole name is . or .. .
    for (const char* good : {"default", "my sites", "a.b", "...x"}) EXPECT_TRUE(isPlainFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b", "tab\there", "nl\n"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
    // Folder::file throws on a name that is not plain, instead of returning a File outside the
    // folder.
    EXPECT_THROW(Folder("/tmp").file("../etc/passwd"), std::invalid_argument);
}

}  // namespace
}  // namespace obre::settings
