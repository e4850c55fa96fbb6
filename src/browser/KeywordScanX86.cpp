// The vector forms of the keyword scan for x86-64. SSE2 is always there; the
// AVX2 and AVX-512 forms are compiled for their instruction sets alone and
// run only where the processor has them.
#include "browser/KeywordScan.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "browser/KeywordScanParts.h"

namespace obre::browser::guard::scan {

using parts::Byte;
using parts::kWindow;
using parts::scalarFrom;
using parts::verify;

static_assert(kWindow == 4, "the vector filters load four window bytes");

bool sse2(std::string_view text) {
    const auto* p = reinterpret_cast<const Byte*>(text.data());
    const std::size_t n = text.size();
    constexpr std::size_t kBlock = 16;
    constexpr std::size_t kLetters = 3;
    std::size_t i = 0;
    // A candidate is a position where the first three letters of a keyword
    // stand (compares of equal letters are shared by the compiler); the last
    // load reaches two bytes past the block.
    for (; i + kBlock + kLetters - 1 <= n; i += kBlock) {
        __m128i bytes[kLetters];
        for (std::size_t k = 0; k < kLetters; ++k) bytes[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + k));
        __m128i hits = _mm_setzero_si128();
        for (const auto keyword : kKeywords) {
            __m128i all = _mm_cmpeq_epi8(bytes[0], _mm_set1_epi8(keyword[0]));
            for (std::size_t k = 1; k < kLetters && k < keyword.size(); ++k) {
                all = _mm_and_si128(all, _mm_cmpeq_epi8(bytes[k], _mm_set1_epi8(keyword[k])));
            }
            hits = _mm_or_si128(hits, all);
        }
        const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
        if (mask && verify(mask, p, n, i)) return true;
    }
    return scalarFrom(p, n, i);
}

// AVX2: the low nibble of each window byte is looked up with a byte shuffle.
// A byte with its top bit set looks up nothing (the shuffle gives zero), which
// is right wherever a keyword needs a letter, as all keyword letters are
// ASCII; where a short keyword takes any byte, the lookup masks the byte to
// its low nibble first.

#define OBRE_AVX2 __attribute__((target("avx2"), always_inline)) inline

namespace {

constexpr auto kNibbleTables = parts::windowTables<16>();

struct Avx2Tables {
    __m256i byte[kWindow];
};

OBRE_AVX2 Avx2Tables avx2Tables() {
    Avx2Tables t;
    for (std::size_t k = 0; k < kWindow; ++k) {
        t.byte[k] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kNibbleTables[k].data())));
    }
    return t;
}

OBRE_AVX2 __m256i load32(const Byte* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

// Candidates among the 32 start positions from `at`: non-zero bytes.
OBRE_AVX2 __m256i candidates32(const Byte* at, const Avx2Tables& t) {
    __m256i last = load32(at + 3);
    if constexpr (parts::kShortKeyword) last = _mm256_and_si256(last, _mm256_set1_epi8(0x0F));
    const __m256i front = _mm256_and_si256(_mm256_shuffle_epi8(t.byte[0], load32(at)),
                                           _mm256_shuffle_epi8(t.byte[1], load32(at + 1)));
    const __m256i back = _mm256_and_si256(_mm256_shuffle_epi8(t.byte[2], load32(at + 2)),
                                          _mm256_shuffle_epi8(t.byte[3], last));
    return _mm256_and_si256(front, back);
}

OBRE_AVX2 std::uint32_t nonZeroBytes(__m256i v) {
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
}

}  // namespace

__attribute__((target("avx2"))) bool avx2(std::string_view text) {
    const auto* p = reinterpret_cast<const Byte*>(text.data());
    const std::size_t n = text.size();
    constexpr std::size_t kBlock = 64;
    const Avx2Tables tables = avx2Tables();
    std::size_t i = parts::firstLineStart(p);
    if (i + kBlock + kWindow - 1 > n) return scalarFrom(p, n, 0);
    if (parts::scalarRange(p, n, 0, i)) return true;
    // The last load of a block ends kWindow - 1 bytes past it.
    for (; i + kBlock + kWindow - 1 <= n; i += kBlock) {
        const __m256i low = candidates32(p + i, tables);
        const __m256i high = candidates32(p + i + 32, tables);
        const __m256i any = _mm256_or_si256(low, high);
        if (_mm256_testz_si256(any, any)) continue;
        const std::uint64_t marked = nonZeroBytes(low) | (std::uint64_t{nonZeroBytes(high)} << 32);
        if (verify(marked, p, n, i)) return true;
    }
    return scalarFrom(p, n, i);
}

bool avx2Available() { return __builtin_cpu_supports("avx2"); }

#undef OBRE_AVX2

// AVX-512: a byte permute looks up the low six bits of each window byte in a
// 64-entry table, for 64 positions at once, and a mask test gives the
// candidates as bits. Every byte looks something up, so a
// short keyword's "any byte" needs no masking; the bytes that share their low
// six bits with a keyword letter only add candidates, which the full check
// throws out.

#define OBRE_AVX512_TARGET target("avx512f,avx512bw,avx512vbmi")
#define OBRE_AVX512 __attribute__((OBRE_AVX512_TARGET, always_inline)) inline

namespace {

constexpr auto kSixBitTables = parts::windowTables<64>();

struct Avx512Tables {
    __m512i byte[kWindow];
};

OBRE_AVX512 Avx512Tables avx512Tables() {
    Avx512Tables t;
    for (std::size_t k = 0; k < kWindow; ++k) t.byte[k] = _mm512_loadu_si512(kSixBitTables[k].data());
    return t;
}

OBRE_AVX512 __m512i load64(const Byte* at) { return _mm512_loadu_si512(at); }

// The table entry of each byte's low six bits. (The zero-masked form with
// every lane kept is the plain permute; the unmasked intrinsic trips a false
// uninitialised-value warning in GCC 12.)
OBRE_AVX512 __m512i lookup(__m512i table, const Byte* at) {
    return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, load64(at), table);
}

// Candidates among the 64 start positions from `at`: non-zero bytes.
OBRE_AVX512 __m512i candidates64(const Byte* at, const Avx512Tables& t) {
    constexpr int kAndOfThree = 0x80;
    const __m512i front = _mm512_ternarylogic_epi64(lookup(t.byte[0], at), lookup(t.byte[1], at + 1),
                                                    lookup(t.byte[2], at + 2), kAndOfThree);
    return _mm512_and_si512(front, lookup(t.byte[3], at + 3));
}

OBRE_AVX512 std::uint64_t nonZeroBytes(__m512i v) { return _mm512_test_epi8_mask(v, v); }

}  // namespace

__attribute__((OBRE_AVX512_TARGET)) bool avx512(std::string_view text) {
    const auto* p = reinterpret_cast<const Byte*>(text.data());
    const std::size_t n = text.size();
    const Avx512Tables tables = avx512Tables();
    std::size_t i = parts::firstLineStart(p);
    if (i + 64 + kWindow - 1 > n) return scalarFrom(p, n, 0);
    if (parts::scalarRange(p, n, 0, i)) return true;
    // Four blocks of 64 positions share one test: candidates are rare, so
    // the test is nearly always passed by.
    constexpr std::size_t kQuad = 256;
    for (; i + kQuad + kWindow - 1 <= n; i += kQuad) {
        const __m512i block[4] = {candidates64(p + i, tables), candidates64(p + i + 64, tables),
                                  candidates64(p + i + 128, tables), candidates64(p + i + 192, tables)};
        constexpr int kOrOfThree = 0xFE;
        const __m512i any = _mm512_ternarylogic_epi64(block[0], block[1], _mm512_or_si512(block[2], block[3]), kOrOfThree);
        if (nonZeroBytes(any) == 0) continue;
        for (std::size_t b = 0; b < 4; ++b) {
            if (verify(nonZeroBytes(block[b]), p, n, i + 64 * b)) return true;
        }
    }
    for (; i + 64 + kWindow - 1 <= n; i += 64) {
        if (verify(nonZeroBytes(candidates64(p + i, tables)), p, n, i)) return true;
    }
    return scalarFrom(p, n, i);
}

bool avx512Available() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

#undef OBRE_AVX512
#undef OBRE_AVX512_TARGET

}  // namespace obre::browser::guard::scan

#endif
