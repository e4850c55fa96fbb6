/*
 * Turns search words into a form query value, one byte at a time, with no table beyond the hex
 * digits.
 */
#include "browser/SearchQuery.h"

namespace obre::browser {

std::string formEncode(std::string_view words) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Reserves for the worst case, where every byte becomes three characters.
    out.reserve(words.size() * 3);
    for (const unsigned char c : words) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high four bits, then the low four, index the digit table: '/' (0x2F) becomes
            // %2F.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace obre::browser
