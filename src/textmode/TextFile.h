#pragma once
// Loading a file into the rich-text box and writing the box's text to a
// file: the one way text mode reads and writes the user's files.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/FormattedText.h"
#include "platform/RichTextBox.h"
#include "settings/SettingsFile.h"
#include "textmode/PlainText.h"

namespace obre::textmode {

// Loads the named file into the box: an RTF file with its formatting, any
// other file as plain text. Gives the file's format; nothing when the name
// does not name a readable regular file, and then the box is left as it was.
struct LoadedFile {
    FileFormat format;
    bool richText = false;  // an RTF file, loaded with its formatting
};
std::optional<LoadedFile> loadIntoBox(const std::filesystem::path& file, platform::RichTextBox& box);

// Writes text in the saved file format, keeping the file's mode, owner and
// group (settings::File::save): where the folder allows it the file is
// replaced as a whole, so a failed save leaves the old file whole. A symbolic
// link is followed, and a file the user may not write is refused as a plain
// write would refuse it.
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
