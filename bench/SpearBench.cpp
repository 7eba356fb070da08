#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "world/spears/StickingBody.h"

namespace {

// One spear flying up past ten bodies that all lie in its shaft sphere: half of them
// loose, half static. Each frame the spear is put back, so the same scene repeats.
struct SpearPast {
    static constexpr int kBodies = 10;
    const engine::Vector3 start{0.0f, 5.0f, 0.0f};
    engine::Runtime runtime;
    engine::Ref<skarvel::StickingBody> spear;

    explicit SpearPast(int32_t side) {
        runtime.time().frameTime = runtime.time().fixedDeltaTime;
        // The shaft sphere's centre lies 1.8 behind the tip.
        const engine::Vector3 centre = start - engine::Vector3(0.0f, 1.8f, 0.0f);
        for (int i = 0; i < kBodies; ++i) {
            auto body = engine::GameObject::Create("body" + std::to_string(i));
            const float x = -1.0f + 0.25f * static_cast<float>(i) - (i >= 5 ? 0.0f : 0.1f);
            body->transform()->set_position(centre + engine::Vector3(x, 0.3f * static_cast<float>(i % 4) - 0.4f, 0.0f));
            body->AddComponent<engine::SphereCollider>()->set_radius(0.1f);
            if (i % 2 == 0) body->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        }
        auto object = engine::GameObject::Create("spear");
        object->transform()->set_position(start);
        spear = object->AddComponent<skarvel::StickingBody>();
        spear->ArmingDistance = -1.0f;
        spear->Launch(std::make_shared<skarvel::StickingBody::BodySet>(), side, {0.0f, 100.0f, 0.0f});
        spear->set_enabled(false);
        runtime.Step(1);
    }

    void Advance() {
        spear->transform()->set_position(start);
        spear->Advance();
    }
};

// A spear whose bodies were all hit already: every frame queries and looks them up again.
void BM_StickingBodyAdvance(benchmark::State& state) {
    SpearPast scene(static_cast<int32_t>(state.range(0)));
    scene.Advance();
    scene.Advance();
    if (scene.spear->HitSet->Count() + (scene.spear->SideSet ? scene.spear->SideSet->Count() : 0) <
        SpearPast::kBodies)
        state.SkipWithError("not every body lies in the shaft sphere");
    const size_t before = bench::allocations.load();
    for (auto _ : state) scene.Advance();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}
// Side 0: a middle spear of a volley; -1: the leftmost, which also sorts bodies by side.
BENCHMARK(BM_StickingBodyAdvance)->Name("StickingBody.Advance")->Arg(0)->Arg(-1)->Unit(benchmark::kMicrosecond);

} // namespace
