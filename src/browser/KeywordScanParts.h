#pragma once
// What the forms of the keyword scan share: the exact check at one position,
// the check of marked candidates, and the tables of the vector filters.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "browser/GuardWords.h"

namespace obre::browser::guard::scan::parts {

using Byte = unsigned char;

// The vector filters look at a window of four bytes from each start position
// and assume ASCII keywords, one bit each in a byte.
inline constexpr std::size_t kWindow = 4;
static_assert([] {
    for (const auto keyword : kKeywords) {
        if (keyword.empty()) return false;
        for (const char c : keyword) {
            if (static_cast<Byte>(c) >= 0x80) return false;
        }
    }
    return kKeywords.size() <= 8;
}());

// Whether a keyword begins at p, with `left` bytes of text from p on.
inline bool keywordAt(const Byte* p, std::size_t left) {
    for (const auto keyword : kKeywords) {
        if (keyword.size() <= left && std::memcmp(p, keyword.data(), keyword.size()) == 0) return true;
    }
    return false;
}

inline constexpr std::array<bool, 256> kStartsKeyword = [] {
    std::array<bool, 256> table{};
    for (const auto keyword : kKeywords) table[static_cast<Byte>(keyword.front())] = true;
    return table;
}();

// The start positions from `from` up to `to`, one at a time, in a text of n
// bytes.
inline bool scalarRange(const Byte* p, std::size_t n, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (kStartsKeyword[p[i]] && keywordAt(p + i, n - i)) return true;
    }
    return false;
}

inline bool scalarFrom(const Byte* p, std::size_t n, std::size_t from) { return scalarRange(p, n, from, n); }

// The first position on a cache line boundary: vector blocks that start
// there have fewer loads straddling two lines.
inline std::size_t firstLineStart(const Byte* p) {
    constexpr std::size_t kLine = 64;
    return (kLine - reinterpret_cast<std::uintptr_t>(p) % kLine) % kLine;
}

// Checks each candidate start marked in `mask` (bit j: position base + j).
inline bool verify(std::uint64_t mask, const Byte* p, std::size_t n, std::size_t base) {
    while (mask) {
        const auto j = static_cast<std::size_t>(__builtin_ctzll(mask));
        if (keywordAt(p + base + j, n - base - j)) return true;
        mask &= mask - 1;
    }
    return false;
}

// Lookup tables for window byte k = 0..3: entry e has bit j set when keyword
// j's letter k has e as its low bits (Entries = 16: low nibble; 64: low six
// bits), or when keyword j is shorter than k + 1 letters, so any byte will do.
// And-ing the lookups of the four window bytes leaves bit j only where
// keyword j may start; on HTML that is rare, and each such place is checked
// in full.
template <std::size_t Entries>
using WindowTables = std::array<std::array<Byte, Entries>, kWindow>;

template <std::size_t Entries>
constexpr WindowTables<Entries> windowTables() {
    WindowTables<Entries> tables{};
    for (std::size_t k = 0; k < kWindow; ++k) {
        for (std::size_t j = 0; j < kKeywords.size(); ++j) {
            const auto bit = static_cast<Byte>(1u << j);
            if (k < kKeywords[j].size()) {
                tables[k][static_cast<Byte>(kKeywords[j][k]) % Entries] |= bit;
            } else {
                for (auto& entry : tables[k]) entry |= bit;
            }
        }
    }
    return tables;
}

// A keyword shorter than the window takes any byte at its end.
inline constexpr bool kShortKeyword = [] {
    for (const auto keyword : kKeywords) {
        if (keyword.size() < kWindow) return true;
    }
    return false;
}();

}  // namespace obre::browser::guard::scan::parts
