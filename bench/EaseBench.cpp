// One evaluation of an easing curve through its EaseFunction, per curve family.

#include <benchmark/benchmark.h>

#include "tween/ease/Easing.h"

namespace {

using skarvel::EaseFunction;
using skarvel::Easing;

// Sweeps the input over 0 to 1 in steps of 0.001, about a thousand calls a pass, so the average
// covers both halves of an in-out curve and each branch it takes along the way.
void EvaluateCurve(benchmark::State& state, const EaseFunction& ease) {
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ease(t));
        t += 0.001f;
        // Checked after the step, so the curve is not called with an input above 1.
        if (t > 1.0f) t = 0.0f;
    }
}

float Identity(float t) { return t; }

// The loop and an indirect call alone: subtract it from the figures below for the curve's own cost.
void BM_EaseLoopBaseline(benchmark::State& state) {
    // The pointer itself is volatile: it must be read again for each call, which keeps the
    // compiler from inlining Identity and dropping the call.
    float (*volatile function)(float) = &Identity;
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(function(t));
        // Step and wrap must match EvaluateCurve, or the subtraction no longer removes the loop's
        // share.
        t += 0.001f;
        if (t > 1.0f) t = 0.0f;
    }
}

// In these wrappers the curve is made once, before the loop, and the temporary lives until
// EvaluateCurve returns, so making it is not timed.
void BM_EaseLinear(benchmark::State& state) { EvaluateCurve(state, Easing::Linear()); }
void BM_EaseQuadOut(benchmark::State& state) { EvaluateCurve(state, Easing::QuadOut()); }
void BM_EaseCubicInOut(benchmark::State& state) { EvaluateCurve(state, Easing::CubicInOut()); }
void BM_EaseQuintOut(benchmark::State& state) { EvaluateCurve(state, Easing::QuintOut()); }
void BM_EaseSineInOut(benchmark::State& state) { EvaluateCurve(state, Easing::SineInOut()); }
void BM_EaseExpoInOut(benchmark::State& state) { EvaluateCurve(state, Easing::ExpoInOut()); }
void BM_EaseCircInOut(benchmark::State& state) { EvaluateCurve(state, Easing::CircInOut()); }
void BM_EaseBackInOut(benchmark::State& state) { EvaluateCurve(state, Easing::BackInOut()); }
void BM_EaseBounceInOut(benchmark::State& state) { EvaluateCurve(state, Easing::BounceInOut()); }
void BM_EaseElasticInOut(benchmark::State& state) { EvaluateCurve(state, Easing::ElasticInOut()); }
void BM_EaseElasticOutFactory(benchmark::State& state) { EvaluateCurve(state, Easing::ElasticOut(1.2f, 0.4f)); }

// Benchmarks run in the order of registration, so the baseline is printed above the curves.
BENCHMARK(BM_EaseLoopBaseline);
BENCHMARK(BM_EaseLinear);
BENCHMARK(BM_EaseQuadOut);
BENCHMARK(BM_EaseCubicInOut);
BENCHMARK(BM_EaseQuintOut);
BENCHMARK(BM_EaseSineInOut);
BENCHMARK(BM_EaseExpoInOut);
BENCHMARK(BM_EaseCircInOut);
BENCHMARK(BM_EaseBackInOut);
BENCHMARK(BM_EaseBounceInOut);
BENCHMARK(BM_EaseElasticInOut);
BENCHMARK(BM_EaseElasticOutFactory);

} // namespace
