#pragma once
// The keyword scan behind guard::hasKeyword, in every form the machine may
// run. Each form gives the same answer; hasKeyword picks the fastest one the
// processor offers. The forms are visible so that tests hold each of them to
// the same cases and the benchmark can compare them.
#include <string_view>

namespace obre::browser::guard::scan {

// One byte at a time: the form for any processor.
bool scalar(std::string_view text);

#if defined(__x86_64__)
// Sixteen positions at a time with SSE2, which every x86-64 processor has.
bool sse2(std::string_view text);
// Sixty-four positions at a time with AVX2, and 256 with AVX-512 (BW and
// VBMI). Call each only when it is available.
bool avx2(std::string_view text);
bool avx2Available();
bool avx512(std::string_view text);
bool avx512Available();
#endif

// The fastest form available here.
bool best(std::string_view text);

}  // namespace obre::browser::guard::scan
