#pragma once
// Reads an RTF file into formatted text for the rich-text box: the text with
// its font, size, bold, italic, underline, strike-through and colour runs.
// Paragraph ends and line breaks become '\n', tabs '\t'. Everything else RTF
// can say (paragraph layout, pictures, objects, headers, document
// information) is left out.
#include <optional>
#include <string_view>

#include "platform/FormattedText.h"

namespace obre::textmode {

// True when the bytes begin as an RTF file does: "{\rtf", after an optional
// UTF-8 byte-order mark and white space.
bool isRtf(std::string_view bytes);

// The text of an RTF file; nothing when the bytes are not RTF, so that the
// caller can load them as plain text. A damaged or truncated file gives what
// could be read up to the damage. Groups nested deeper than kMaxRtfGroupDepth
// are left out with everything inside them.
std::optional<platform::FormattedText> readRtf(std::string_view bytes);

inline constexpr int kMaxRtfGroupDepth = 256;

}  // namespace obre::textmode
