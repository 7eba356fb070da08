// Resolving a property tween's accessors. The registry look-up is cached per
// (target type, value type, name), so every tween after the first of its kind
// builds no key text and searches no table; BM_RegistryKeyText shows the cost
// that the cache saves.

#include <benchmark/benchmark.h>

#include "TweenBenchTarget.h"

#include <limits>
#include <memory>

#include "tween/node/TweenSettings.h"
#include "tween/property/PropertyRegistry.h"
#include "tween/property/PropertyTween.h"

namespace {

using namespace skarvel;

using bench::Gauge;
using bench::RegisterGauge;

void BM_ResolveAccessorsSecondTweenOfAKind(benchmark::State& state) {
    RegisterGauge();
    auto root = std::make_shared<TweenSettings>();
    auto gauge = std::make_shared<Gauge>();
    auto tween = std::make_shared<PropertyTween<Gauge, float>>();
    tween->Init(TweenMode::To, gauge, "level", 1.0f, 0, 1, 0, root);
    tween->ResolveAccessors();  // the first of its kind fills the cache
    for (auto _ : state) {
        tween->Reset();
        tween->Init(TweenMode::To, gauge, "level", 1.0f, 0, 1, 0, root);
        tween->ResolveAccessors();
        benchmark::DoNotOptimize(tween->SetterAccessor().get());
    }
    if (!tween->Prepare(false)) state.SkipWithError("accessors not resolved");
}
BENCHMARK(BM_ResolveAccessorsSecondTweenOfAKind);

void BM_RegistryKeyText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PropertyRegistry::MakeKey<Gauge, float>("level"));
}
BENCHMARK(BM_RegistryKeyText);

} // namespace
