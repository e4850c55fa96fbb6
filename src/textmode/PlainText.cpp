#include "textmode/PlainText.h"

#include <cstdint>
#include <optional>

namespace obre::textmode {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The code point of the UTF-8 sequence at pos, advancing pos; nothing for a
// malformed, overlong or surrogate sequence or one beyond U+10FFFF.
std::optional<char32_t> nextCodePoint(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length;
    char32_t cp;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (pos + length > s.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    pos += length;
    return cp;
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::optional<std::string> utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto cp = nextCodePoint(text, pos);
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
        if (bytes.starts_with(kByteOrderMark)) {
            bytes.remove_prefix(kByteOrderMark.size());
            result.format.byteOrderMark = true;
        }
        text = bytes;
    } else {
        result.format.encoding = Encoding::Latin1;
        text = latin1ToUtf8(bytes);
    }

    if (const auto firstEnd = text.find('\n'); firstEnd != std::string::npos) {
        result.format.lineEnd = firstEnd > 0 && text[firstEnd - 1] == '\r' ? LineEnd::CrLf : LineEnd::Lf;
    }
    result.text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result.text += text[i];
    }
    if (result.text.ends_with('\n')) result.text.pop_back();
    return result;
}

FileFormat formatToWrite(std::string_view text, const FileFormat& format) {
    if (format.encoding == Encoding::Latin1 && !utf8ToLatin1(text)) return {Encoding::Utf8, format.lineEnd, false};
    return format;
}

std::string encodePlainText(std::string_view text, const FileFormat& wanted) {
    const FileFormat format = formatToWrite(text, wanted);
    const std::string_view lineEnd = format.lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
    std::string lines;
    lines.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            lines += lineEnd;
        } else {
            lines += text[i];
        }
    }
    lines += lineEnd;

    if (format.encoding == Encoding::Latin1) return *utf8ToLatin1(lines);
    if (format.byteOrderMark) return std::string(kByteOrderMark) + lines;
    return lines;
}

}  // namespace obre::textmode
