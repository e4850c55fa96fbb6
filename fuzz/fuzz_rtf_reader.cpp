// Arbitrary bytes into the RTF reader. Besides crashes, hangs and sanitizer
// reports, it traps on output that breaks the reader's promises: valid UTF-8,
// no empty runs, neighbouring runs in different formats, and text no longer
// than three bytes for each byte read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textmode/RtfReader.h"

namespace {

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0) {
            length = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto text = obre::textmode::readRtf(bytes);
    if (text.has_value() != obre::textmode::isRtf(bytes)) __builtin_trap();
    if (!text) return 0;
    std::size_t total = 0;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const auto& run = (*text)[i];
        if (run.text.empty() || !validUtf8(run.text) || !validUtf8(run.format.fontName)) __builtin_trap();
        if (i > 0 && (*text)[i - 1].format == run.format) __builtin_trap();
        total += run.text.size();
    }
    if (total > 3 * size) __builtin_trap();
    return 0;
}
