/*
 * Runs the keyword scan one byte at a time or, on x86-64, through the widest vector form the
 * processor offers, picked once on the first call.
 */
#include "browser/KeywordScan.h"

#include "browser/KeywordScanParts.h"

namespace obre::browser::guard::scan {

bool scalar(std::string_view text) {
    return parts::scalarFrom(reinterpret_cast<const parts::Byte*>(text.data()), text.size(), 0);
}

bool best(std::string_view text) {
#if defined(__x86_64__)
    using Form = bool (*)(std::string_view);
    static const Form form = avx512Available() ? &avx512 : avx2Available() ? &avx2 : &sse2;
    return form(text);
#else
    return scalar(text);
#endif
}

}  // namespace obre::browser::guard::scan
