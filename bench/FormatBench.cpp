// engine::Format against fmt::format producing the same text, three numeric arguments.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "engine/lang/Format.h"

namespace {

// Three argument types in one call. Both fractions are exact in binary, so the float and the
// double print as the short texts 0.75 and 12.5.
int32_t score = 1234;
double ratio = 0.75;
float speed = 12.5f;

// On a mismatch the benchmark is reported as failed and the caller's timed loop runs no
// iterations, so call this before the loop.
void CheckSame(benchmark::State& state, const std::string& ours, const std::string& theirs) {
    if (ours != theirs) state.SkipWithError(("texts differ: " + ours + " / " + theirs).c_str());
}

void BM_EngineFormatGeneral(benchmark::State& state) {
    CheckSame(state, engine::Format("{0} {1} {2}", score, ratio, speed), fmt::format("{} {} {}", score, ratio, speed));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Format("{0} {1} {2}", score, ratio, speed));
}
BENCHMARK(BM_EngineFormatGeneral);

void BM_FmtFormatGeneral(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fmt::format("{} {} {}", score, ratio, speed));
}
BENCHMARK(BM_FmtFormatGeneral);

void BM_EngineFormatFixed(benchmark::State& state) {
    // Both patterns pad 1234 on the left to six characters and fix the decimals at two and one.
    CheckSame(state, engine::Format("Score {0,6} ratio {1:F2} speed {2:F1}", score, ratio, speed),
              fmt::format("Score {:>6} ratio {:.2f} speed {:.1f}", score, ratio, speed));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Format("Score {0,6} ratio {1:F2} speed {2:F1}", score, ratio, speed));
}
BENCHMARK(BM_EngineFormatFixed);

void BM_FmtFormatFixed(benchmark::State& state) {
    // Not checked here: this pattern must stay the same as the one compared in
    // BM_EngineFormatFixed.
    for (auto _ : state)
        benchmark::DoNotOptimize(fmt::format("Score {:>6} ratio {:.2f} speed {:.1f}", score, ratio, speed));
}
BENCHMARK(BM_FmtFormatFixed);

} // namespace
