#pragma once
// Decoding of the Windows code pages that RTF files name (\ansicpgN, a font's
// \fcharsetN) into UTF-8. 1252 and Latin-1 are decoded here; the other code
// pages of Windows text go through the C library's iconv.
#include <iconv.h>

#include <map>
#include <string>
#include <string_view>

#include "settings/Utf8.h"

namespace obre::textmode {

inline constexpr int kCodePage1252 = 1252;
inline constexpr int kCodePageLatin1 = 28591;

// The code page an RTF \fcharsetN stands for; 0 when the charset has none of
// its own (ANSI, default, symbol), so that the document's code page applies.
int codePageOfCharset(int charset);

using settings::appendUtf8;

class CodePageDecoder {
public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Appends the UTF-8 form of bytes in the code page to out. A code page
    // that cannot be decoded here is read as 1252; a byte sequence the code
    // page does not define gives U+FFFD.
    void decode(std::string_view bytes, int codePage, std::string& out);

private:
    // The converter for a code page, or (iconv_t)-1 when there is none.
    iconv_t converterFor(int codePage);

    std::map<int, iconv_t> converters_;
};

}  // namespace obre::textmode
