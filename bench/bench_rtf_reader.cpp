// Reading a large RTF file into formatted text, as opening one in text mode
// does: a word-processor document with frequent format changes.
#include <benchmark/benchmark.h>

#include <string>

#include "textmode/RtfReader.h"

namespace {

std::string document(std::size_t bytes) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil Times;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\uc1\n";
    while (rtf.size() < bytes) {
        rtf += "\\pard\\f0\\fs22 Plain words in a paragraph, \\b bold\\b0  and {\\i italic \\cf1 red} text, "
               "caf\\'e9 \\u8364? and more plain words to make a line of ordinary length.\\par\n";
    }
    return rtf + "}";
}

void BM_ReadRtf(benchmark::State& state) {
    const std::string rtf = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto text = obre::textmode::readRtf(rtf);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rtf.size()));
}
BENCHMARK(BM_ReadRtf)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
