#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kCreatures = 100;
constexpr int kBones = 20;
constexpr int kKeys = 9;

// Bone i hangs under bone (i - 1) / 2: a tree four to five levels deep, as limbs are.
std::vector<std::string> BonePaths() {
    std::vector<std::string> paths(kBones);
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "Bone" + std::to_string(i);
        paths[i] = i == 0 ? name : paths[(i - 1) / 2] + "/" + name;
    }
    return paths;
}

// A second of motion: every bone swings about a tilted axis (all four rotation values vary), the root moves.
engine::Ref<engine::AnimationClip> MakeClip(const std::vector<std::string>& paths, float amplitude) {
    auto clip = engine::AnimationClip::Create("clip" + std::to_string(amplitude));
    const auto transform = engine::Type::Of<engine::Transform>();
    for (int bone = 0; bone < kBones; ++bone) {
        engine::AnimationCurve x, y, z, w;
        for (int k = 0; k < kKeys; ++k) {
            const float t = static_cast<float>(k) / (kKeys - 1);
            const float half = 0.5f * amplitude * std::sin(6.2831853f * t + static_cast<float>(bone));
            // The axis (0.36, 0.48, 0.8) has unit length.
            x.AddKey(t, 0.36f * std::sin(half));
            y.AddKey(t, 0.48f * std::sin(half));
            z.AddKey(t, 0.8f * std::sin(half));
            w.AddKey(t, std::cos(half));
        }
        clip->SetCurve(paths[bone], transform, "localRotation.x", x);
        clip->SetCurve(paths[bone], transform, "localRotation.y", y);
        clip->SetCurve(paths[bone], transform, "localRotation.z", z);
        clip->SetCurve(paths[bone], transform, "localRotation.w", w);
    }
    for (const char* axis : {"localPosition.x", "localPosition.y", "localPosition.z"})
        clip->SetCurve(paths[0], transform, axis, engine::AnimationCurve::Linear(0, 0, 1, amplitude));
    return clip;
}

// 100 creatures of 20 bones, each blending three looping states: two sharing the lower
// layer and one above them restricted to half of the tree.
void Populate() {
    const auto paths = BonePaths();
    const engine::Ref<engine::AnimationClip> clips[] = {MakeClip(paths, 0.4f), MakeClip(paths, 0.8f),
                                                        MakeClip(paths, 1.2f)};
    for (int c = 0; c < kCreatures; ++c) {
        auto creature = engine::GameObject::Create("creature");
        std::vector<engine::Ref<engine::GameObject>> bones;
        for (int i = 0; i < kBones; ++i) {
            auto bone = engine::GameObject::Create("Bone" + std::to_string(i));
            bone->transform()->SetParent(i == 0 ? creature->transform() : bones[(i - 1) / 2]->transform(), false);
            bones.push_back(bone);
        }
        auto animation = creature->AddComponent<engine::Animation>();
        animation->set_wrapMode(engine::WrapMode::Loop);
        const float weights[] = {0.6f, 0.4f, 0.5f};
        for (int s = 0; s < 3; ++s) {
            animation->AddClip(clips[s], "state" + std::to_string(s));
            auto state = (*animation)["state" + std::to_string(s)];
            state->set_weight(weights[s]);
            state->set_speed(1.0f + 0.1f * static_cast<float>(s));
            state->set_time(0.01f * static_cast<float>(c));
            state->set_layer(s == 2 ? 1 : 0);
            state->set_enabled(true);
        }
        (*animation)["state2"]->AddMixingTransform(bones[1]->transform(), true);
    }
}

// The frame's animation phase alone: every state advanced and the blended pose written.
void BM_AnimationPhase100x20x3(benchmark::State& state) {
    engine::Runtime runtime;
    Populate();
    runtime.Step(2);
    auto& system = runtime.GetSystem<engine::AnimationSystem>();
    const size_t before = bench::allocations.load();
    for (auto _ : state) system.Tick(false);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AnimationPhase100x20x3)->Unit(benchmark::kMicrosecond);

} // namespace
