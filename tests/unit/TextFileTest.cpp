// The rules of text mode that are not handlers: file names from addresses and
// page titles, and plain text files with their encodings and line ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "fakes/FakeControls.h"
#include "fakes/TestProgram.h"
#include "fakes/Unprivileged.h"
#include "settings/SettingsFile.h"
#include "textmode/BackupName.h"
#include "textmode/FileAddress.h"
#include "textmode/PlainText.h"
#include "textmode/TextFile.h"

namespace obre::textmode {
namespace {

namespace fs = std::filesystem;
using fakes::readFile;
using fakes::TempDir;
using fakes::writeFile;

TEST(FileScheme, EveryOccurrenceGoesDownToThePath) {
    EXPECT_EQ(withoutFileScheme("file:///home/me/site/index.html"), "/home/me/site/index.html");
    EXPECT_EQ(withoutFileScheme("a file:///x and file:///y"), "a /x and /y");
    // Pieces that close up into a new occurrence go too.
    EXPECT_EQ(withoutFileScheme("file:/file://///z"), "//z");
    EXPECT_EQ(withoutFileScheme("FILE:///home/me/a.txt"), "FILE:///home/me/a.txt");
    EXPECT_EQ(withoutFileScheme("file://host/a"), "file://host/a");
    EXPECT_EQ(withoutFileScheme("http://www.example.com/"), "http://www.example.com/");
}

TEST(NameCase, WebAddressesAreLowerCasedLocalPathsKeepTheirCase) {
    // Web addresses and Windows-style paths are lower-cased, while absolute POSIX paths and file
    // addresses keep their case.
    EXPECT_EQ(lowerCasedName("http://Example.COM/Page"), "http://example.com/page");
    EXPECT_EQ(lowerCasedName("C:\\Docs\\Page.HTM"), "c:\\docs\\page.htm");
    EXPECT_EQ(lowerCasedName("/home/Me/Page.HTM"), "/home/Me/Page.HTM");
    EXPECT_EQ(lowerCasedName("FILE:///home/Me/A.html"), "FILE:///home/Me/A.html");
    // Only the ASCII letters change in a web address; Ü and ï stay.
    EXPECT_EQ(lowerCasedName("Ünïcode.COM"), "Ünïcode.com");
}

TEST(NameCase, RelativeLocalPathsKeepTheirCase) {
    TempDir dir;
    fs::create_directory(dir.path() / "Docs");
    writeFile(dir.path() / "Notes.TXT", "");
    const auto before = fs::current_path();
    // Relative names are now resolved against the temporary folder. The old working directory is
    // put back at the end.
    fs::current_path(dir.path());
    EXPECT_EQ(lowerCasedName("Notes.TXT"), "Notes.TXT");
    EXPECT_EQ(lowerCasedName("Docs/Page.HTM"), "Docs/Page.HTM");  // a new file in a folder there is
    // A ./ prefix marks a local path even though nothing of that name exists.
    EXPECT_EQ(lowerCasedName("./New.Html"), "./New.Html");
    // Names of nothing there are web addresses typed without a scheme.
    EXPECT_EQ(lowerCasedName("Example.COM/Page"), "example.com/page");
    // Nothing of this name exists in the folder, so it is treated as a web address and lowered.
    EXPECT_EQ(lowerCasedName("WWW.Example.com"), "www.example.com");
    fs::current_path(before);
}

TEST(NameCase, HtmlTests) {
    struct Case {
        const char* name;
        bool htmlOrHtm;  // the view toggle's test
        bool html;       // Open File's test
    };
    for (const auto& c : {Case{"/d/index.html", true, true}, Case{"/d/Index.HTML", true, true},
                          Case{"/d/notes.html.bak", true, true}, Case{"/d/page.htm", true, false},
                          Case{"/d/PAGE.HTM", true, false}, Case{"/d/notes.txt", false, false},
                          Case{"/d/html", false, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.name);
        // namesHtml is true for notes.html.bak, so both tests look for the text anywhere in the
        // name, not only at its end. A name that is just html, with no dot, fails both.
        EXPECT_EQ(namesHtmlOrHtm(c.name), c.htmlOrHtm);
        EXPECT_EQ(namesHtml(c.name), c.html);
    }
}

TEST(BackupName, SafePlainNameInsideTheFolder) {
    struct Case {
        const char* title;
        const char* name;
    };
    // Each .. pair becomes one underscore, and so does each slash, backslash, : ? * " < > | and
    // control character. ../../x becomes four underscores before the x, ... becomes _. , and
    // non-ASCII letters stay.
    for (const auto& c : {Case{"Home", "bkupHome.txt"}, Case{"", "bkup.txt"}, Case{"../../x", "bkup____x.txt"},
                          Case{"a/b", "bkupa_b.txt"}, Case{"a\\b", "bkupa_b.txt"}, Case{"con:?", "bkupcon__.txt"},
                          Case{"*\"<>|", "bkup_____.txt"}, Case{"tab\there\n", "bkuptab_here_.txt"},
                          Case{"v1.2 ... end", "bkupv1.2 _. end.txt"}, Case{"Café – Menü", "bkupCafé – Menü.txt"}}) {
        SCOPED_TRACE(c.title);
        const auto name = backupFileName(c.title);
        EXPECT_EQ(name, c.name);
        EXPECT_TRUE(settings::isPlainFileName(name));
        // No .. is left anywhere in the name, so the name cannot point to a parent folder.
        EXPECT_EQ(name.find(".."), std::string::npos);
    }
}

TEST(BackupName, LongTitleIsCutAtACharacterBoundary) {
    std::string title;
    // 300 two-byte letters make 600 bytes before the prefix and the extension are added.
    for (int i = 0; i < 300; ++i) title += "é";  // two bytes each
    const auto name = backupFileName(title);
    EXPECT_LE(name.size(), kMaxFileNameBytes);
    // The cut keeps whole letters, so when a two-byte letter would cross the limit the name ends
    // one byte short of it.
    EXPECT_GE(name.size(), kMaxFileNameBytes - 1);
    EXPECT_TRUE(name.starts_with("bkupéé"));
    // The .txt ending survives the cut, so the title is what gets shortened.
    EXPECT_TRUE(name.ends_with("é.txt"));
    EXPECT_TRUE(isValidUtf8(name));

    const std::string ascii(400, 'a');
    // One-byte letters can fill the limit exactly.
    EXPECT_EQ(backupFileName(ascii).size(), kMaxFileNameBytes);
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
    FileFormat format;
    std::string written;  // what saving the text back gives
};

class PlainTextFiles : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PlainTextFiles, ReadAndWrittenBack) {
    const auto& c = GetParam();
    // Decoding picks an encoding and a line end, and encoding the text again with that same format
    // must give back the expected bytes.
    const auto plain = decodePlainText(c.bytes);
    EXPECT_EQ(plain.text, c.text);
    EXPECT_EQ(plain.format, c.format);
    EXPECT_EQ(encodePlainText(plain.text, plain.format), c.written);
}

// The third field is whether a byte-order mark was present, as the byte_order_mark case shows.
constexpr FileFormat kUtf8CrLf{Encoding::Utf8, LineEnd::CrLf, false};
constexpr FileFormat kUtf8Lf{Encoding::Utf8, LineEnd::Lf, false};
constexpr FileFormat kLatin1CrLf{Encoding::Latin1, LineEnd::CrLf, false};
constexpr FileFormat kLatin1Lf{Encoding::Latin1, LineEnd::Lf, false};

// UTF-8 is chosen only when every sequence is valid; one overlong, surrogate or cut sequence makes
// the whole file Latin-1, one character per byte. The first line end found decides the format, and
// a lone CR is kept as text. A final line end is dropped on reading and added on writing, and a
// file with no line end gets CRLF.
INSTANTIATE_TEST_SUITE_P(
    EncodingsAndLineEnds, PlainTextFiles,
    ::testing::Values(
        DecodeCase{"utf8_crlf", "one\r\ntwo\r\n", "one\ntwo", kUtf8CrLf, "one\r\ntwo\r\n"},
        DecodeCase{"utf8_lf", "one\ntwo\n", "one\ntwo", kUtf8Lf, "one\ntwo\n"},
        DecodeCase{"utf8_multibyte", "\xE2\x82\xAC \xC3\xBC \xF0\x9F\x98\x80\n", "€ ü 😀", kUtf8Lf,
                   "\xE2\x82\xAC \xC3\xBC \xF0\x9F\x98\x80\n"},
        DecodeCase{"byte_order_mark", "\xEF\xBB\xBFx\r\n", "x", {Encoding::Utf8, LineEnd::CrLf, true},
                   "\xEF\xBB\xBFx\r\n"},
        DecodeCase{"latin1_crlf", "caf\xE9\r\nna\xEFve\r\n", "café\nnaïve", kLatin1CrLf, "caf\xE9\r\nna\xEFve\r\n"},
        DecodeCase{"latin1_lf", "\xA9 2004\n", "© 2004", kLatin1Lf, "\xA9 2004\n"},
        DecodeCase{"overlong_is_latin1", "\xC0\xAF\n", "À¯", kLatin1Lf, "\xC0\xAF\n"},
        DecodeCase{"surrogate_is_latin1", "\xED\xA0\x80\n", "í\xC2\xA0\xC2\x80", kLatin1Lf, "\xED\xA0\x80\n"},
        DecodeCase{"cut_sequence_is_latin1", "ab\xE2\x82\n", "abâ\xC2\x82", kLatin1Lf, "ab\xE2\x82\n"},
        DecodeCase{"empty_last_line_kept", "a\n\n", "a\n", kUtf8Lf, "a\n\n"},
        DecodeCase{"no_final_line_end_gains_one", "abc", "abc", kUtf8CrLf, "abc\r\n"},
        DecodeCase{"mixed_takes_the_first", "a\nb\r\nc\n", "a\nb\nc", kUtf8Lf, "a\nb\nc\n"},
        DecodeCase{"lone_cr_stays", "a\rb\r\n", "a\rb", kUtf8CrLf, "a\rb\r\n"},
        DecodeCase{"empty_file", "", "", kUtf8CrLf, "\r\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PlainTextWriting, TextLatin1CannotHoldIsWrittenInUtf8) {
    // Latin-1 is kept when every character fits in it. The euro sign does not fit, so the format
    // becomes UTF-8 with the same line end.
    EXPECT_EQ(formatToWrite("café", kLatin1CrLf), kLatin1CrLf);
    EXPECT_EQ(formatToWrite("5 €", kLatin1CrLf), kUtf8CrLf);
    // encodePlainText makes the same switch by itself, so é is written as two UTF-8 bytes rather
    // than one Latin-1 byte.
    EXPECT_EQ(encodePlainText("café 5 €", kLatin1Lf), "caf\xC3\xA9 5 \xE2\x82\xAC\n");
    // A trailing newline in the text is a line of its own, so the output has an empty last line
    // and then the final line end.
    EXPECT_EQ(encodePlainText("café\n", kLatin1CrLf), "caf\xE9\r\n\r\n");
}

TEST(TextFileLoading, WhatCannotBeLoadedLeavesTheBox) {
    TempDir dir;
    fakes::FakeRichTextBox box("Text2", {});
    box.setText("before");
    EXPECT_EQ(loadIntoBox(dir.path() / "missing.txt", box), std::nullopt);
    EXPECT_EQ(loadIntoBox(dir.path(), box), std::nullopt);
    EXPECT_EQ(loadIntoBox("http://www.example.com/", box), std::nullopt);
    // A missing file, a folder, a web address and an empty name all give nullopt, and the box
    // keeps its text.
    EXPECT_EQ(loadIntoBox("", box), std::nullopt);
    EXPECT_EQ(box.text(), "before");

    writeFile(dir.path() / "a.txt", "caf\xE9\n");
    const auto loaded = loadIntoBox(dir.path() / "a.txt", box);
    ASSERT_TRUE(loaded);
    // The lone E9 byte is not valid UTF-8, so the file is read as Latin-1 with LF line ends.
    EXPECT_EQ(loaded->format, kLatin1Lf);
    EXPECT_FALSE(loaded->richText);
    EXPECT_EQ(box.text(), "café");
    // A plain file is put into the box as plain text, not as formatted runs.
    EXPECT_FALSE(box.formatted);
}

TEST(TextFileSaving, ReplacesWholeFollowsLinksReportsFailures) {
    TempDir dir;
    const auto target = dir.path() / "target.txt";
    writeFile(target, "old\r\n");
    fs::create_symlink(target, dir.path() / "link.txt");

    EXPECT_TRUE(saveText(dir.path() / "link.txt", "new", kUtf8CrLf).ok());
    // The save went through the link to its target, and the link itself is still a link.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.txt"));
    EXPECT_EQ(readFile(target), "new\r\n");

    const auto missing = dir.path() / "no folder" / "a.txt";
    const auto failed = saveText(missing, "x", kUtf8CrLf);
    EXPECT_FALSE(failed.ok());
    // The message gives the full path and the system's error text, and ends with a full stop.
    EXPECT_EQ(failed.message(), "Could not write " + missing.string() + ": No such file or directory.");

    fs::create_directory(dir.path() / "folder.txt");
    // reason is only the system's error text, with no path and no full stop.
    EXPECT_EQ(saveText(dir.path() / "folder.txt", "x", kUtf8CrLf).reason, "Is a directory");

    // Nothing but the saved files is left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // After both the successful and the failed saves, nothing is left but the expected names.
    EXPECT_EQ(names, (std::vector<std::string>{"folder.txt", "link.txt", "target.txt"}));
}

// The folder is made 0755 so the unprivileged run can reach the file, and only the file's own mode
// keeps it out.
TEST(TextFileLoading, AFileTheUserMayNotReadIsNamedWithTheReason) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const auto secret = dir.path() / "secret.txt";
    writeFile(secret, "theirs");
    ::chmod(secret.c_str(), 0600);
    // Without root the file also gets mode 0000, since its owner could otherwise still read it.
    if (::geteuid() != 0) ::chmod(secret.c_str(), 0000);
    EXPECT_TRUE(fakes::runUnprivileged([&] {
        const auto read = readForBox(secret);
        // A refused read gives no bytes and a failure text naming the file and the reason.
        EXPECT_EQ(read.bytes, std::nullopt);
        EXPECT_EQ(read.failure, "The file " + secret.string() + " cannot be opened: Permission denied.");
    }));
}

// Only a regular file is written; a link is followed only to one, and the
// file that will change is the link's target.
TEST(TextFileSaving, NothingButARegularFileIsWritten) {
    TempDir dir;
    const auto at = [&dir](const char* name) { return dir.path() / name; };
    writeFile(at("plain.txt"), "old\n");
    fs::create_symlink(at("plain.txt"), at("link.txt"));
    // A named pipe, which a save must refuse rather than open and write to.
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    fs::create_symlink(at("pipe"), at("link-to-pipe"));
    fs::create_symlink(at("nowhere"), at("dangling"));
    fs::create_directory(at("folder"));
    // Creating device nodes needs root, so the device case is added only when running as root.
    const bool root = ::geteuid() == 0;
    // A device node of the test's own: never the machine's.
    if (root) {
        ASSERT_EQ(::mknod(at("device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }

    const auto plain = saveTarget(at("plain.txt"));
    EXPECT_TRUE(plain.refusal.ok());
    EXPECT_TRUE(plain.exists);
    // For a target that exists, replaceQuestion builds the confirmation text from its path.
    EXPECT_EQ(replaceQuestion(plain), at("plain.txt").string() + " already exists.\nDo you want to replace it?");
    const auto link = saveTarget(at("link.txt"));
    EXPECT_TRUE(link.refusal.ok());
    // A link's file is the link's resolved target, compared with the absolute path that canonical
    // gives.
    EXPECT_EQ(link.file, fs::canonical(at("plain.txt")));
    const auto fresh = saveTarget(at("new.txt"));
    EXPECT_TRUE(fresh.refusal.ok());
    // A name that does not exist is accepted as a new file, with exists false.
    EXPECT_FALSE(fresh.exists);

    struct Refused {
        const char* name;
        std::string reason;
    };
    // A link's refusal says where it leads: the canonical path when the link resolves, the literal
    // target when it dangles. A folder gives the system's error text.
    std::vector<Refused> refused{
        {"pipe", "it is a pipe, not a regular file"},
        {"link-to-pipe", "it is a link to " + fs::canonical(at("pipe")).string() + ", and it is a pipe, not a regular file"},
        {"dangling", "it is a link to " + at("nowhere").string() + ", which does not exist"},
        {"folder", "Is a directory"}};
    if (root) refused.push_back({"device", "it is a device, not a regular file"});
    for (const auto& r : refused) {
        const auto target = saveTarget(at(r.name));
        EXPECT_EQ(target.refusal.message(), "Could not write " + at(r.name).string() + ": " + r.reason + ".") << r.name;
        // A save never waits on a pipe nor replaces what is there.
        EXPECT_TRUE(fakes::runWithin(5, [&] { EXPECT_FALSE(saveText(at(r.name), "x", kUtf8Lf).ok()) << r.name; }));
    }
    // The refused saves changed nothing: the pipe is still a pipe, the dangling link still
    // dangles, and nothing appeared at its target.
    EXPECT_TRUE(fs::is_fifo(at("pipe")));
    EXPECT_TRUE(fs::is_symlink(at("dangling")));
    EXPECT_FALSE(fs::exists(at("nowhere")));
    if (root) {
        EXPECT_TRUE(fs::is_character_file(at("device")));
    }
}

TEST(TextFileSaving, NameAsLongAsTheFileSystemTakes) {
    TempDir dir;
    // A name exactly as long as the limit can still be saved and read back.
    const std::string name(kMaxFileNameBytes, 'n');
    EXPECT_TRUE(saveText(dir.path() / name, "x", kUtf8Lf).ok());
    EXPECT_EQ(readFile(dir.path() / name), "x\n");
}

// Text that a careless save would change: a no-break space, a line and a
// paragraph separator, a lone CR and non-ASCII letters.
const std::string kEdited = "caf\xC3\xA9\xC2\xA0"
                            "au lait\xE2\x80\xA8line\xE2\x80\xA9para\rcr\nend";
const std::string kEditedOnDisk = "caf\xC3\xA9\xC2\xA0"
                                  "au lait\xE2\x80\xA8line\xE2\x80\xA9para\rcr\r\nend\r\n";

// lstat, not stat, so a link's own entry is examined rather than its target.
struct stat statOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Ids of a user and groups that need no name; only root can take them on.
constexpr uid_t kUser = 4321;
constexpr gid_t kUserGroup = 4321;
constexpr gid_t kSharedGroup = 4322;
constexpr uid_t kOtherUser = 4444;

TEST(TextFileSaving, KeepsTheModeOfTheFileAndReplacesItWhole) {
    TempDir dir;
    // With umask fixed at 022, the modes of new files below come out exact. The old mask is put
    // back at the end.
    const mode_t mask = ::umask(022);
    const auto file = dir.path() / "notes.txt";
    // These modes include ones a fresh file under umask 022 would not get, such as 0600 and 0755,
    // so the matching mode proves the old one was copied.
    for (const mode_t mode : {0600u, 0640u, 0604u, 0660u, 0755u}) {
        writeFile(file, "old\r\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const ino_t before = statOf(file).st_ino;
        ASSERT_TRUE(saveText(file, kEdited, kUtf8CrLf).ok()) << std::oct << mode;
        const auto after = statOf(file);
        EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_NE(after.st_ino, before) << "a writable folder takes a whole new file";
        // Only the LF ends become CRLF: the lone CR and the two separators pass through unchanged,
        // and a final line end is added.
        EXPECT_EQ(readFile(file), kEditedOnDisk);
    }
    // A new file gets the usual mode.
    for (const auto& [umask, expected] : {std::pair{022u, 0644u}, std::pair{027u, 0640u}, std::pair{077u, 0600u}}) {
        ::umask(umask);
        const auto fresh = dir.path() / ("new" + std::to_string(umask) + ".txt");
        ASSERT_TRUE(saveText(fresh, "x", kLatin1Lf).ok());
        // The usual 0666 with each mask taken away: 022 gives 0644, 027 gives 0640, and 077 gives
        // 0600.
        EXPECT_EQ(statOf(fresh).st_mode & 07777, expected) << std::oct << umask;
    }
    ::umask(mask);
}

TEST(TextFileSaving, KeepsTheOwnerAndGroupWhereTheyMayBeSet) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
    TempDir dir;
    // The folder is opened to everyone so the non-root user below can create a replacement file in
    // it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    // Root may give the new file any owner.
    const auto rootSaves = dir.path() / "root saves.txt";
    writeFile(rootSaves, "old\n");
    ASSERT_EQ(::chown(rootSaves.c_str(), kOtherUser, kSharedGroup), 0);
    ASSERT_EQ(::chmod(rootSaves.c_str(), 0640), 0);
    // A save made by root gives the replacement the old file's owner, group and mode.
    ASSERT_TRUE(saveText(rootSaves, kEdited, kUtf8CrLf).ok());
    EXPECT_EQ(statOf(rootSaves).st_uid, kOtherUser);
    EXPECT_EQ(statOf(rootSaves).st_gid, kSharedGroup);
    EXPECT_EQ(statOf(rootSaves).st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(rootSaves), kEditedOnDisk);

    // A user's own file in a group the user belongs to keeps that group.
    const auto mine = dir.path() / "mine.txt";
    writeFile(mine, "old\n");
    ASSERT_EQ(::chown(mine.c_str(), kUser, kSharedGroup), 0);
    ASSERT_EQ(::chmod(mine.c_str(), 0640), 0);
    // Another user's file that the group may write cannot be given to its
    // owner again, so it is written where it is.
    const auto theirs = dir.path() / "theirs.txt";
    writeFile(theirs, "old, and longer than the new text\n");
    ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kSharedGroup), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0664), 0);
    const ino_t mineBefore = statOf(mine).st_ino;
    const ino_t theirsBefore = statOf(theirs).st_ino;

    // Runs as kUser with kSharedGroup as an extra group, which is what lets an ordinary user keep
    // that group on mine's replacement.
    EXPECT_TRUE(fakes::runAsUser(kUser, kUserGroup, {kSharedGroup}, [&] {
        EXPECT_TRUE(saveText(mine, kEdited, kUtf8CrLf).ok());
        EXPECT_TRUE(saveText(theirs, kEdited, kUtf8CrLf).ok());
    }));
    const auto m = statOf(mine);
    EXPECT_EQ(m.st_uid, kUser);
    EXPECT_EQ(m.st_gid, kSharedGroup);
    EXPECT_EQ(m.st_mode & 07777, 0640u);
    EXPECT_NE(m.st_ino, mineBefore) << "replaced whole";
    EXPECT_EQ(readFile(mine), kEditedOnDisk);
    const auto t = statOf(theirs);
    EXPECT_EQ(t.st_uid, kOtherUser);
    EXPECT_EQ(t.st_gid, kSharedGroup);
    EXPECT_EQ(t.st_mode & 07777, 0664u);
    EXPECT_EQ(t.st_ino, theirsBefore) << "written in place";
    // The file was written in place, yet none of its longer old text is left past the new end.
    EXPECT_EQ(readFile(theirs), kEditedOnDisk);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"mine.txt", "root saves.txt", "theirs.txt"})) << "no leftovers";
}

// A file the user may write, in a folder the user may not write: it is saved
// in place. Root passes every permission check, so the save runs as an
// ordinary user then.
TEST(TextFileSaving, WritableFileInAFolderThatTakesNoNewFile) {
    TempDir dir;
    const auto file = dir.path() / "notes.txt";
    const auto locked = dir.path() / "locked.txt";
    writeFile(file, "old, and longer than the new text\r\n");
    writeFile(locked, "locked\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // Mode 0440 denies writing even to the owner, so this file is refused while notes.txt may be
    // written.
    ASSERT_EQ(::chmod(locked.c_str(), 0440), 0);
    const bool root = ::geteuid() == 0;
    // The files go to kUser, so mode 0640 lets that user write notes.txt once the body runs as
    // kUser.
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), kUser, kUserGroup), 0);
        ASSERT_EQ(::chown(locked.c_str(), kUser, kUserGroup), 0);
    }
    // For root, 0755 on a root-owned folder already keeps kUser from creating files. Without root,
    // the test user owns the folder, so 0555 is needed to remove write access.
    ASSERT_EQ(::chmod(dir.path().c_str(), root ? 0755 : 0555), 0);
    const ino_t before = statOf(file).st_ino;

    const auto body = [&] {
        const auto saved = saveText(file, kEdited, kUtf8CrLf);
        EXPECT_TRUE(saved.ok()) << saved.message();
        const auto refused = saveText(locked, "x", kUtf8CrLf);
        EXPECT_EQ(refused.message(), "Could not write " + locked.string() + ": Permission denied.");
        const auto fresh = saveText(dir.path() / "new.txt", "x", kUtf8CrLf);
        // A new file needs a new entry in the folder, so it is refused with a permission error.
        EXPECT_TRUE(fresh.denied()) << fresh.message();
    };
    if (root) {
        EXPECT_TRUE(fakes::runAsUser(kUser, kUserGroup, {}, body));
    } else {
        body();
    }
    ::chmod(dir.path().c_str(), 0700);
    // The folder had its write access given back just above, so these checks and the later cleanup
    // can read and remove its entries.
    EXPECT_EQ(readFile(file), kEditedOnDisk);
    // Same inode, so the file was written in place rather than replaced.
    EXPECT_EQ(statOf(file).st_ino, before);
    EXPECT_EQ(statOf(file).st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(locked), "locked\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "new.txt"));
}

TEST(TextFileSaving, EveryNameOfAHardLinkedFileSeesTheText) {
    TempDir dir;
    const auto file = dir.path() / "a.txt";
    writeFile(file, "old\n");
    // A second name for the same inode. A save that swapped in a new file would leave b.txt
    // holding the old text.
    fs::create_hard_link(file, dir.path() / "b.txt");
    ASSERT_TRUE(saveText(file, kEdited, kUtf8CrLf).ok());
    EXPECT_EQ(readFile(file), kEditedOnDisk);
    EXPECT_EQ(readFile(dir.path() / "b.txt"), kEditedOnDisk);
    // Both names still point to one inode after the save.
    EXPECT_EQ(statOf(file).st_nlink, 2u);
}

TEST(CurrentFile, FormatBelongsToTheFileItCameFrom) {
    TempDir dir;
    writeFile(dir.path() / "a.txt", "");
    CurrentFile current;
    // Before anything is remembered, every file gets the default format.
    EXPECT_EQ(current.formatFor(dir.path() / "a.txt"), FileFormat{});
    current.remember(dir.path() / "a.txt", kLatin1Lf, true);
    // The same file, reached through a . component, still matches the remembered one.
    EXPECT_EQ(current.formatFor(dir.path() / "." / "a.txt"), kLatin1Lf);
    EXPECT_TRUE(current.richTextAt(dir.path() / "." / "a.txt"));
    // A different file gets the default, not the remembered format.
    EXPECT_EQ(current.formatFor(dir.path() / "b.txt"), FileFormat{});
    EXPECT_FALSE(current.richTextAt(dir.path() / "b.txt"));
    current.remember(dir.path() / "b.txt", kUtf8Lf, false);
    // Remembering b.txt forgets a.txt: only the last file's format is kept.
    EXPECT_EQ(current.formatFor(dir.path() / "a.txt"), FileFormat{});
    // The rich-text flag is replaced as well, by b.txt's false.
    EXPECT_FALSE(current.richTextAt(dir.path() / "b.txt"));
}

}  // namespace
}  // namespace obre::textmode

namespace obre::textmode {
namespace {

TEST(LoadIntoBox, RtfFilesKeepTheirFormattingOtherFilesArePlain) {
    fakes::TempDir dir;
    fakes::writeFile(dir.path() / "letter.rtf", "{\\rtf1\\ansi {\\b Dear} friend\\par}");
    fakes::writeFile(dir.path() / "notes.txt", "{\\b not rtf} at all");
    fakes::FakeRichTextBox box("Text2", {}, true);

    // The .rtf file goes into the box as formatted runs: the bold group first, then the rest, with
    // the paragraph mark becoming a newline.
    const auto letter = loadIntoBox(dir.path() / "letter.rtf", box);
    ASSERT_TRUE(letter);
    EXPECT_TRUE(letter->richText);
    ASSERT_EQ(box.formattedText.size(), 2u);
    EXPECT_EQ(box.formattedText[0].text, "Dear");
    EXPECT_TRUE(box.formattedText[0].format.bold);
    EXPECT_EQ(box.formattedText[1].text, " friend\n");
    EXPECT_FALSE(box.formattedText[1].format.bold);

    ASSERT_TRUE(loadIntoBox(dir.path() / "notes.txt", box));
    // Braces and control words in a file that is not RTF show up as literal text.
    EXPECT_EQ(box.text(), "{\\b not rtf} at all");
    EXPECT_FALSE(box.formatted);
}

}  // namespace
}  // namespace obre::textmode
