// One fixed step of the object groups with 2,000 members under five group tags,
// 1,000 of them moving, and the 20 range queries sensors make in that step.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/groups/ObjectGroups.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/Tags.h"

namespace {

using skarvel::Tags;

void BM_ObjectGroupsStep2000Members(benchmark::State& state) {
    engine::Runtime runtime;
    // Tags whose implied sets hold no further group tag, so each member is in one index.
    const std::vector<std::string> tags = {Tags::Key, Tags::Tool, Tags::Zone, Tags::Creature, Tags::Followed};
    std::vector<engine::Ref<engine::Transform>> moving;
    for (int i = 0; i < 2000; ++i) {
        auto object = engine::GameObject::Create("Member");
        object->transform()->set_position({static_cast<float>(i), 0.0f, 0.0f});
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<skarvel::TaggedObject>()->Tag = tags[static_cast<size_t>(i) % tags.size()];
        object->SetActive(true);
        if (i % 2 == 0) moving.push_back(object->transform());
    }
    auto groups = skarvel::ObjectGroups::Instance();
    size_t allocations = 0;
    size_t found = 0;
    float shift = 0.0f;
    auto move = [&] {
        shift = shift > 40.0f ? -40.0f : shift + 0.7f;
        for (size_t i = 0; i < moving.size(); ++i)
            moving[i]->set_position({static_cast<float>(2 * i) + shift, 0.0f, 0.0f});
    };
    // The measured step: the fixed-step refresh, then the sensors' queries.
    auto step = [&] {
        groups->FixedUpdate();
        for (int q = 0; q < 20; ++q) {
            const float x = static_cast<float>(q) * 97.0f;
            found += groups->CollectMembers(tags, x, x + 50.0f).size();
        }
    };
    // Warm: two full sweeps of the moves, so every list the run uses exists at its size.
    for (int warm = 0; warm < 240; ++warm) {
        move();
        step();
    }
    found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        move();
        state.ResumeTiming();
        const size_t before = bench::allocations.load();
        step();
        allocations += bench::allocations.load() - before;
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["members/query"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations() * 20));
}
BENCHMARK(BM_ObjectGroupsStep2000Members)->Unit(benchmark::kMicrosecond);

} // namespace
