#pragma once
// Text with character formatting, as a rich-text file is read into the
// rich-text box: a sequence of runs, each with one format. Paragraphs end
// with '\n' inside the run text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace obre::platform {

// 24-bit colour, 0xRRGGBB.
using Color = std::uint32_t;

struct CharFormat {
    std::string fontName;  // empty: the box's default font
    float size = 0;        // points; 0: the box's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    std::optional<Color> color;  // nothing: the box's default colour
    bool operator==(const CharFormat&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8
    CharFormat format;
    bool operator==(const TextRun&) const = default;
};

using FormattedText = std::vector<TextRun>;

}  // namespace obre::platform
