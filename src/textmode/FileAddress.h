#pragma once
// How text mode reads the address box as the name of a file.
#include <string>
#include <string_view>

namespace obre::textmode {

// The address with every "file:///" (exact letter case) taken away down to
// the "/" that begins the path, so a file address becomes the file's path.
// Each removal is followed by a new search from the start, so pieces that
// close up into a new "file:///" go as well.
std::string withoutFileScheme(std::string_view address);

// The name as the view toggle and Open File keep it: lower-cased (ASCII
// letters), except a local file path, whose letter case names a different
// file on Linux and is kept.
std::string lowerCasedName(std::string_view name);

// The HTML tests, made on a lower-cased name: the view toggle takes ".htm"
// (".html" included), Open File only ".html".
bool namesHtmlOrHtm(std::string_view name);
bool namesHtml(std::string_view name);

// The name plain text from an RTF file is proposed under: ".rtf" (any letter
// case) at the end becomes ".txt"; any other name gets ".txt" added.
std::string plainTextName(std::string_view name);

}  // namespace obre::textmode
