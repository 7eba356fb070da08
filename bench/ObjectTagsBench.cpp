// The tag test of collision and sensor callbacks: a cached object and a one-tag text.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/TagListSource.h"

namespace {

void BM_ObjectTagsHasTagCached(benchmark::State& state) {
    engine::Runtime runtime;
    auto object = engine::GameObject::Create("Crate");
    object->AddComponent<skarvel::TagListSource>()->Tags = {skarvel::Tags::Crate, skarvel::Tags::Breakable};
    // Fills the scene with unrelated objects, so a tag test whose cost grew with the object count
    // would show it here.
    for (int i = 0; i < 500; ++i) engine::GameObject::Create("Other");
    // Argument 1 asks for "physical" and 0 for "Player", giving a hit and a miss as the "carried"
    // label reports them.
    const std::string tag = state.range(0) ? "physical" : "Player";
    // The first test runs before the count, so the loop sees only repeated lookups of the same
    // object and tag.
    skarvel::ObjectTags::HasTag(object, tag);
    const size_t before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(skarvel::ObjectTags::HasTag(object, tag));
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ObjectTagsHasTagCached)->Arg(0)->Arg(1)->ArgName("carried");

} // namespace
