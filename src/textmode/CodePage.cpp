#include "textmode/CodePage.h"

#include <array>
#include <cerrno>
#include <optional>

namespace obre::textmode {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F of code page 1252. The five bytes it leaves undefined keep their
// Latin-1 value, as Windows decodes them.
constexpr std::array<char16_t, 32> k1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The iconv name of a code page of Windows text. Only these are decoded:
// another number could name an EBCDIC page to iconv and turn even the plain
// ASCII letters of a file into other characters.
std::optional<std::string> iconvName(int codePage) {
    switch (codePage) {
    case 437: case 737: case 775: case 850: case 852: case 855: case 857: case 860:
    case 861: case 862: case 863: case 864: case 865: case 866: case 869: case 874:
    case 932: case 936: case 949: case 950: case 1250: case 1251: case 1253: case 1254:
    case 1255: case 1256: case 1257: case 1258:
        return "CP" + std::to_string(codePage);
    case 10000: return "MACINTOSH";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 51932: return "EUC-JP";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    case 65001: return "UTF-8";
    default: break;
    }
    if ((codePage >= 28592 && codePage <= 28599) || codePage == 28603 || codePage == 28605) {
        return "ISO-8859-" + std::to_string(codePage - 28590);
    }
    return std::nullopt;
}

void decodeSingleByte(std::string_view bytes, bool latin1, std::string& out) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!latin1 && b >= 0x80 && b <= 0x9F) {
            appendUtf8(k1252High[b - 0x80], out);
        } else {
            appendUtf8(b, out);
        }
    }
}

}  // namespace

int codePageOfCharset(int charset) {
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    default: return 0;
    }
}

CodePageDecoder::~CodePageDecoder() {
    for (const auto& [codePage, converter] : converters_) {
        if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
    }
}

iconv_t CodePageDecoder::converterFor(int codePage) {
    const auto found = converters_.find(codePage);
    if (found != converters_.end()) return found->second;
    auto converter = reinterpret_cast<iconv_t>(-1);
    // To UTF-32 rather than straight to UTF-8: every code point then passes
    // appendUtf8, which lets through no surrogate and nothing above U+10FFFF
    // that a lenient converter might give.
    if (const auto name = iconvName(codePage)) converter = iconv_open("UTF-32LE", name->c_str());
    converters_.emplace(codePage, converter);
    return converter;
}

void CodePageDecoder::decode(std::string_view bytes, int codePage, std::string& out) {
    if (codePage == kCodePageLatin1) return decodeSingleByte(bytes, true, out);
    const iconv_t converter = codePage == kCodePage1252 ? reinterpret_cast<iconv_t>(-1) : converterFor(codePage);
    if (converter == reinterpret_cast<iconv_t>(-1)) return decodeSingleByte(bytes, false, out);

    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    // iconv takes a non-const input pointer but never writes through it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::array<char, 1024> buffer{};
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        for (std::size_t i = 0; i + 4 <= buffer.size() - outLeft; i += 4) {
            const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(buffer[i + k])); };
            appendUtf8(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24, out);
        }
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // An undefined byte, or a multi-byte character cut short at the end.
        appendUtf8(kReplacement, out);
        if (errno != EILSEQ) break;
        ++in;
        --inLeft;
    }
}

}  // namespace obre::textmode
