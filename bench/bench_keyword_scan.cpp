// The guard's keyword scan on pages without a keyword, next to two yardsticks
// over the same buffer in the same run: memchr (the cost of reading the page
// once) and eight passes of std::string::find (one per keyword). The ratios
// are printed after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "browser/ContentGuard.h"
#include "browser/KeywordScan.h"
#include "support/HtmlPage.h"

namespace {

namespace guard = obre::browser::guard;

const std::string& pageOf(std::size_t size) {
    static std::map<std::size_t, std::string> pages;
    auto it = pages.find(size);
    if (it == pages.end()) it = pages.emplace(size, obre::bench::htmlPage(size)).first;
    return it->second;
}

template <bool (*Scan)(std::string_view), bool (*Available)() = nullptr>
void scanBenchmark(benchmark::State& state) {
    if (Available && !Available()) return state.SkipWithError("this processor lacks the instructions");
    const auto& page = pageOf(static_cast<std::size_t>(state.range(0)));
    if (Scan(page)) return state.SkipWithError("the page holds a keyword");
    for (auto _ : state) {
        bool hit = Scan(page);
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The guard's own entry, with the form it picks here; then each form alone.
void KeywordScan(benchmark::State& state) { scanBenchmark<&guard::hasKeyword>(state); }
#if defined(__x86_64__)
void KeywordScanAvx512(benchmark::State& state) {
    scanBenchmark<&guard::scan::avx512, &guard::scan::avx512Available>(state);
}
void KeywordScanAvx2(benchmark::State& state) {
    scanBenchmark<&guard::scan::avx2, &guard::scan::avx2Available>(state);
}
void KeywordScanSse2(benchmark::State& state) { scanBenchmark<&guard::scan::sse2>(state); }
#endif
void KeywordScanScalar(benchmark::State& state) { scanBenchmark<&guard::scan::scalar>(state); }

void Memchr(benchmark::State& state) {
    const auto& page = pageOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const void* found = std::memchr(page.data(), '\0', page.size());
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void EightFinds(benchmark::State& state) {
    const auto& page = pageOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        bool hit = false;
        for (const auto keyword : guard::kKeywords) hit = hit || page.find(keyword) != std::string::npos;
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

constexpr std::int64_t kMiB = 1 << 20;
BENCHMARK(KeywordScan)->Arg(kMiB)->Arg(10 * kMiB);
#if defined(__x86_64__)
BENCHMARK(KeywordScanAvx512)->Arg(kMiB)->Arg(10 * kMiB);
BENCHMARK(KeywordScanAvx2)->Arg(kMiB)->Arg(10 * kMiB);
BENCHMARK(KeywordScanSse2)->Arg(kMiB)->Arg(10 * kMiB);
#endif
BENCHMARK(KeywordScanScalar)->Arg(kMiB)->Arg(10 * kMiB);
BENCHMARK(Memchr)->Arg(kMiB)->Arg(10 * kMiB);
BENCHMARK(EightFinds)->Arg(kMiB)->Arg(10 * kMiB);

// The console table, then per page size the scan's speed against the
// yardsticks, each the median of its repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (run.error_occurred || run.run_type != Run::RT_Iteration || rate == run.counters.end()) continue;
            rates_[run.run_name.args][run.run_name.function_name].push_back(rate->second.value);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nThe guard's scan runs the %s form here.\n", formInUse());
        for (auto& [args, byName] : rates_) {
            const auto median = [&byName = byName](const char* name) {
                auto it = byName.find(name);
                if (it == byName.end() || it->second.empty()) return 0.0;
                auto& values = it->second;
                std::sort(values.begin(), values.end());
                return values[values.size() / 2];
            };
            const double scan = median("KeywordScan"), memchrRate = median("Memchr"), finds = median("EightFinds");
            if (scan <= 0 || memchrRate <= 0 || finds <= 0) continue;
            std::printf("page of %s bytes: scan %.0f MB/s, memchr %.0f MB/s, eight finds %.0f MB/s; "
                        "the scan is %.1fx the eight finds, memchr %.2fx the scan\n",
                        args.c_str(), scan / 1e6, memchrRate / 1e6, finds / 1e6, scan / finds, memchrRate / scan);
        }
    }

private:
    static const char* formInUse() {
#if defined(__x86_64__)
        if (guard::scan::avx512Available()) return "AVX-512";
        if (guard::scan::avx2Available()) return "AVX2";
        return "SSE2";
#else
        return "scalar";
#endif
    }
    std::map<std::string, std::map<std::string, std::vector<double>>> rates_;
};

}  // namespace

// By default each benchmark runs five times, interleaved with the others, so
// that a busy machine disturbs the scan and its yardsticks alike; options
// given on the command line come later and win.
int main(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions.data());
    args.push_back(interleaving.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
