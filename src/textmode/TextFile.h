#pragma once
// Loading a file into the rich-text box and writing the box's text to a
// file: the one way text mode reads and writes the user's files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FormattedText.h"
#include "platform/RichTextBox.h"
#include "settings/SettingsFile.h"
#include "textmode/PlainText.h"

namespace obre::textmode {

// The largest file text mode opens. A rich-text box holding hundreds of MiB
// is of no use, and reading one takes gigabytes of memory.
inline constexpr std::uintmax_t kLargestTextFile = 16 * 1024 * 1024;

// The bytes of a file to open in the box, or why it cannot be opened, in a
// sentence naming the file. Only a regular file of at most kLargestTextFile
// bytes is read; anything else is refused before a byte is read (a pipe
// would block, a device could have no end).
struct FileBytes {
    std::optional<std::string> bytes;
    std::string failure;
};
FileBytes readForBox(const std::filesystem::path& file);

// Shows the bytes of a file in the box: an RTF file with its formatting, any
// other file as plain text. Gives the file's format.
struct LoadedFile {
    FileFormat format;
    bool richText = false;  // an RTF file, loaded with its formatting
};
LoadedFile showInBox(std::string_view bytes, platform::RichTextBox& box);

// Both; nothing when the file cannot be opened, and then the box is left
// as it was.
std::optional<LoadedFile> loadIntoBox(const std::filesystem::path& file, platform::RichTextBox& box);

// Whether the file is an RTF file (it begins as one): plain text written
// over it would lose its formatting for good.
bool holdsRtf(const std::filesystem::path& file);

// Where a save to the chosen name writes, or why it must not: only a regular
// file is written, and a symbolic link is followed only to one. `file` is
// the file that will change (the link's target for a link).
struct SaveTarget {
    std::filesystem::path file;
    bool exists = false;                // replacing it wants the user's word
    settings::WriteResult refusal = {};  // ok() when the save may go on
};
SaveTarget saveTarget(const std::filesystem::path& chosen);
// "<file> already exists.\nDo you want to replace it?", naming the file that
// will change.
std::string replaceQuestion(const SaveTarget& target);

// Writes text in the saved file format, keeping the file's mode, owner and
// group (settings::File::save): where the folder allows it the file is
// replaced as a whole, so a failed save leaves the old file whole. A symbolic
// link is followed, and a file the user may not write is refused as a plain
// write would refuse it. What saveTarget refuses is never written.
settings::WriteResult saveText(const std::filesystem::path& file, std::string_view text, const FileFormat& format);

// The file the box's text was last loaded from or saved to, with the format
// it has on disk, so that a save to that file keeps its encoding and line
// ends.
class CurrentFile {
public:
    void remember(const std::filesystem::path& file, const FileFormat& format, bool richText);
    // The format a save to this file uses: the remembered one for the
    // current file, the default of a new file for any other.
    FileFormat formatFor(const std::filesystem::path& file) const;
    // Whether the file is the current one and was loaded as RTF.
    bool richTextAt(const std::filesystem::path& file) const;

private:
    std::optional<std::filesystem::path> file_;
    FileFormat format_;
    bool richText_ = false;
};

}  // namespace obre::textmode
