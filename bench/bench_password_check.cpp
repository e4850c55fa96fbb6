// One parental password check: verifying a typed password against the
// stored Argon2id hash. It runs at every "Set Parental Options" click and
// must stay well under half a second.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "settings/StoredPassword.h"

namespace {

void BM_PasswordCheck(benchmark::State& state) {
    const std::string stored = obre::settings::hashPassword("correct horse");
    if (stored.empty()) throw std::runtime_error("hashing failed");
    const bool typedRight = state.range(0) != 0;
    const std::string typed = typedRight ? "correct horse" : "wrong horse";
    for (auto _ : state) {
        const bool match = obre::settings::passwordMatches(stored, typed);
        if (match != typedRight) state.SkipWithError("verification gave the wrong answer");
        benchmark::DoNotOptimize(match);
    }
}
BENCHMARK(BM_PasswordCheck)->Arg(1)->Arg(0)->ArgName("right")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
