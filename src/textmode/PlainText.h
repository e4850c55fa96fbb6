#pragma once
// Plain text files as text mode reads and writes them. The box holds UTF-8
// with '\n' between lines; a file is UTF-8 (a file that is not valid UTF-8 is
// Latin-1) with CR LF or LF line ends, and is written back the way it came.
#include <string>
#include <string_view>

namespace obre::textmode {

enum class Encoding { Utf8, Latin1 };
enum class LineEnd { CrLf, Lf };

// How a plain text file is stored. The default is the one of a new file.
struct FileFormat {
    Encoding encoding = Encoding::Utf8;
    LineEnd lineEnd = LineEnd::CrLf;
    bool byteOrderMark = false;  // a UTF-8 file that began with one
    bool operator==(const FileFormat&) const = default;
};

struct PlainText {
    std::string text;  // for the box
    FileFormat format;
};

bool isValidUtf8(std::string_view bytes);

// A file's bytes as box text with the file's format. The line end style is
// that of the first line end; the one line end that ends the saved file
// format is not part of the text, so a file read and written back is
// unchanged.
PlainText decodePlainText(std::string_view bytes);

// The format a text is written in: the given one, except that text Latin-1
// cannot hold is written in UTF-8, so that no character is lost.
FileFormat formatToWrite(std::string_view text, const FileFormat& format);

// The saved file format: the text in formatToWrite's encoding and the
// format's line ends, followed by one line end.
std::string encodePlainText(std::string_view text, const FileFormat& format);

}  // namespace obre::textmode
