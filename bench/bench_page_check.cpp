// The guard's page check as a status change of the page runs it: a browser
// window with the automatic block on, whose page (1 or 10 MiB of HTML
// without a keyword) is on display, receives one status-text change and the
// page's answer with its markup. The check copies the markup and scans it
// whole. (page_source_bench times the same on the real platform, with the
// engine's answer and its conversion.) It runs at every status
// change of every page, so on a 10 MiB page it must stay under 50 ms; the
// verdict is printed after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "browser/Form1.h"
#include "fakes/TestProgram.h"
#include "settings/Files.h"
#include "support/HtmlPage.h"

namespace {

using obre::fakes::TestProgram;

constexpr std::int64_t kMiB = 1 << 20;
constexpr double kLimitMs = 50;

// A window that has finished loading a page of the given size.
struct LoadedWindow {
    TestProgram program;
    obre::browser::Form1* window = nullptr;

    LoadedWindow(std::size_t pageSize, bool autoBlock) {
        program.writeSystem(std::string(obre::settings::kAutoBlockFile), autoBlock ? "\"true\"\r\n" : "\"false\"\r\n");
        window = &program.openWindow();
        auto& web = TestProgram::web(*window);
        web.source = obre::bench::htmlPage(pageSize);
        web.readyState = obre::platform::kReadyStateComplete;
    }
};

void PageCheck(benchmark::State& state, bool autoBlock) {
    LoadedWindow loaded(static_cast<std::size_t>(state.range(0)), autoBlock);
    auto& window = *loaded.window;
    if (window.guard().settings().autoBlock != autoBlock) return state.SkipWithError("the guard setting was not read");
    auto& web = TestProgram::web(window);
    for (auto _ : state) {
        web.raiseStatusTextChange("Done");
        web.answerSource();
    }
    // The check ran on the page and let it be.
    if (loaded.program.program->ended() || !loaded.program.host.messages.empty()) {
        state.SkipWithError("the page check blocked a page without a keyword");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void PageCheckAutoBlockOn(benchmark::State& state) { PageCheck(state, true); }
void PageCheckAutoBlockOff(benchmark::State& state) { PageCheck(state, false); }

BENCHMARK(PageCheckAutoBlockOn)->Arg(kMiB)->Arg(10 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(PageCheckAutoBlockOff)->Arg(10 * kMiB)->Unit(benchmark::kMicrosecond);

// The console table, then the slowest repetition of the check on a 10 MiB
// page against the limit.
class LimitReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            if (run.run_name.function_name != "PageCheckAutoBlockOn" || run.run_name.args != std::to_string(10 * kMiB)) {
                continue;
            }
            const double ms = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(run.time_unit) /
                              benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond);
            worstMs_ = std::max(worstMs_, ms);
            measured_ = true;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!measured_) {
            std::printf("\nThe page check on a 10 MiB page was not measured.\n");
            return;
        }
        std::printf("\nPage check per status change on a 10 MiB page, automatic block on: %.2f ms at worst, "
                    "limit %.0f ms: %s\n",
                    worstMs_, kLimitMs, held() ? "PASS" : "FAIL");
    }
    bool measured() const { return measured_; }
    bool held() const { return measured_ && worstMs_ < kLimitMs; }

private:
    double worstMs_ = 0;
    bool measured_ = false;
};

}  // namespace

// By default each benchmark runs five times; options given on the command
// line come later and win.
int main(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=5";
    args.push_back(repetitions.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    LimitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return !reporter.measured() || reporter.held() ? 0 : 1;
}
