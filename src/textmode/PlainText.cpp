/*
 * Converts file bytes to box text and back. Reading tries UTF-8 first and falls back to Latin-1,
 * records the first line end and any BOM in a FileFormat, and folds CR LF into '\n'. Writing takes
 * that FileFormat through formatToWrite, expands '\n' to the stored line end and adds one final
 * line end, so a decoded file encodes back to the same bytes.
 */
#include "textmode/PlainText.h"

#include <cstdint>
#include <optional>

#include "settings/Utf8.h"

namespace obre::textmode {

using settings::nextCodePoint;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    // Every byte of 0x80 or more becomes two UTF-8 bytes, so twice the input size is the most
    // needed.
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) settings::appendUtf8(static_cast<unsigned char>(c), out);
    return out;
}

std::optional<std::string> utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto cp = nextCodePoint(text, pos);
        // Fails on malformed UTF-8 and on any code point above 0xFF, which Latin-1 has no byte
        // for.
        if (!cp || *cp > 0xFF) return std::nullopt;
        out += static_cast<char>(*cp);
    }
    return out;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (!nextCodePoint(bytes, pos)) return false;
    }
    return true;
}

PlainText decodePlainText(std::string_view bytes) {
    PlainText result;
    std::string text;
    if (isValidUtf8(bytes)) {
        // A BOM is only recognized in valid UTF-8; in the Latin-1 branch its bytes stay as three
        // characters.
        if (bytes.starts_with(kByteOrderMark)) {
            bytes.remove_prefix(kByteOrderMark.size());
            result.format.byteOrderMark = true;
        }
        text = bytes;
    } else {
        // Every byte string decodes as Latin-1, so a file that is not valid UTF-8 still opens.
        result.format.encoding = Encoding::Latin1;
        text = latin1ToUtf8(bytes);
    }

    if (const auto firstEnd = text.find('\n'); firstEnd != std::string::npos) {
        // Only the first line end decides the style; a text with no '\n' keeps the default CrLf.
        result.format.lineEnd = firstEnd > 0 && text[firstEnd - 1] == '\r' ? LineEnd::CrLf : LineEnd::Lf;
    }
    result.text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each CR LF pair becomes '\n'; a CR that is not followed by LF is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result.text += text[i];
    }
    // One final newline is dropped here because encodePlainText always adds one back.
    if (result.text.ends_with('\n')) result.text.pop_back();
    return result;
}

FileFormat formatToWrite(std::string_view text, const FileFormat& format) {
    // The fallback keeps the line end style and drops the BOM flag.
    if (format.encoding == Encoding::Latin1 && !utf8ToLatin1(text)) return {Encoding::Utf8, format.lineEnd, false};
    return format;
}

std::string encodePlainText(std::string_view text, const FileFormat& wanted) {
    const FileFormat format = formatToWrite(text, wanted);
    const std::string_view lineEnd = format.lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
    std::string lines;
    lines.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping a CR before LF keeps a CR LF in the box text from being written as CR CR LF.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            lines += lineEnd;
        } else {
            lines += text[i];
        }
    }
    lines += lineEnd;

    // formatToWrite has already checked that the text fits Latin-1, and the added line ends are
    // ASCII.
    if (format.encoding == Encoding::Latin1) return *utf8ToLatin1(lines);
    if (format.byteOrderMark) return std::string(kByteOrderMark) + lines;
    return lines;
}

}  // namespace obre::textmode
