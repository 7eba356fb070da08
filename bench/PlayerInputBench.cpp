// The device host's frame between joystick polls plus the player input component's frame
// and fixed step, with the keyboard and touch sets of a detection and eight button and key
// entries; each reports its heap allocations.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <limits>

#include "actors/root/ActorRoot.h"
#include "bench/AllocationCounter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/input/HeadlessInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "input/devices/InputDevices.h"
#include "input/library/InputLibrary.h"
#include "input/player/PlayerInputCommands.h"

namespace {

using skarvel::PlayerInputCommands;

void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

struct PlayerScene {
    PlayerScene() {
        engine::GameObject::Create("input")->AddComponent<skarvel::InputLibrary>();
        host = engine::GameObject::Create("devices")->AddComponent<skarvel::InputDevices>();
        auto object = engine::GameObject::Create("player");
        object->SetActive(false);
        object->AddComponent<skarvel::ActorRoot>();
        player = object->AddComponent<PlayerInputCommands>();
        player->MoveCommand = "move";
        const float forever = std::numeric_limits<float>::infinity();
        player->ControlCommands = {{{"jump", 0.0f}, 4}, {{"act", 0.5f}, 5}, {{"grab", forever}, 6},
                                   {{"back", 0.5f, true}, 7}};
        const char* keys[] = {"space", "z", "left shift", "tab"};
        for (int i = 0; i < 4; ++i) {
            PlayerInputCommands::KeyCommand entry;
            entry.Command = "key";
            entry.Duration = i % 2 == 0 ? 0.0f : 0.5f;
            entry.KeyName = keys[i];
            player->KeyCommands.push_back(entry);
        }
        object->SetActive(true);
    }
    // One frame of the measured work.
    void Frame() {
        host->Update();
        player->Update();
        player->FixedUpdate();
    }
    engine::Ref<skarvel::InputDevices> host;
    engine::Ref<PlayerInputCommands> player;
};

// A scene with the keys pressed, run for seconds of stepped time, then measured frame by frame.
template <class Prepare>
void MeasureFrames(benchmark::State& state, std::initializer_list<engine::KeyCode> keys, Prepare prepare) {
    engine::Runtime runtime;
    engine::ProjectSettings::Read().Apply();
    PlayerScene scene;
    prepare(scene);
    for (auto key : keys) engine::HeadlessInput::PressKey(key);
    runtime.StepSeconds(1.0);
    for (int i = 0; i < 10; ++i) scene.Frame();
    const size_t before = bench::allocations.load();
    for (auto _ : state) scene.Frame();
    CountAllocations(state, before);
}

// Nothing pressed, the stick centred: the frame every idle moment costs.
void BM_PlayerInputFrameIdle(benchmark::State& state) {
    MeasureFrames(state, {}, [](PlayerScene&) {});
}
BENCHMARK(BM_PlayerInputFrameIdle)->Unit(benchmark::kMicrosecond);

// Every entry's button held past its period and a one-shot key held: polled, nothing fires.
void BM_PlayerInputFrameButtonsHeld(benchmark::State& state) {
    using engine::KeyCode;
    MeasureFrames(state, {KeyCode::UpArrow, KeyCode::C, KeyCode::X, KeyCode::Escape, KeyCode::Space, KeyCode::Z},
                  [](PlayerScene& scene) { scene.player->ControlCommands[2].Duration = 0.5f; });
}
BENCHMARK(BM_PlayerInputFrameButtonsHeld)->Unit(benchmark::kMicrosecond);

// The stick held: a move command every fixed step (its argument array and request are the runner's cost).
void BM_PlayerInputFrameMoving(benchmark::State& state) {
    MeasureFrames(state, {engine::KeyCode::RightArrow}, [](PlayerScene&) {});
}
BENCHMARK(BM_PlayerInputFrameMoving)->Unit(benchmark::kMicrosecond);

} // namespace
