// The input library's frame update over a game-sized set of controls, and the
// engine's key and axis reads by name; each reports its heap allocations.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/controls/StickControl.h"
#include "input/library/InputLibrary.h"

namespace {

using skarvel::InputBinding;

// The project's axes for joystick 1's bindings, as content/project.json defines them.
void ApplyAxes() {
    // The settings object is only a local carrier: the axes take effect through Apply() at the
    // end. Both callers create their Runtime before calling this.
    engine::ProjectSettings settings;
    for (int32_t a = 1; a <= 10; ++a) {
        engine::InputAxis axis;
        // Names count axes from 1 while the axis index counts from 0, so "joystick 1 axis 4 raw"
        // gets index 3.
        axis.name = "joystick 1 axis " + std::to_string(a) + " raw";
        axis.type = engine::AxisType::JoystickAxis;
        axis.axis = a - 1;
        axis.joyNum = 1;
        settings.inputAxes.push_back(axis);
    }
    settings.Apply();
}

// Averages over the whole loop. The caller must read the counter just before its loop, or setup
// allocations are spread over the iterations as well.
void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// 40 buttons and 40 axes on keys, 20 sticks on joystick axes, a few of them held.
void BM_InputLibraryUpdate100Controls(benchmark::State& state) {
    engine::Runtime runtime;
    ApplyAxes();
    auto library = engine::GameObject::Create("input")->AddComponent<skarvel::InputLibrary>();
    const auto& keys = engine::KeyNames::Keyboard();
    skarvel::InputLibrary::ControlList controls;
    // The buttons take keys 0 to 39, and the axes below take 40 to 79 and 80 to 119. The three
    // ranges don't overlap, but the key table must hold at least 120 entries, as the indexing
    // isn't checked.
    for (size_t i = 0; i < 40; ++i)
        controls.push_back(std::make_shared<skarvel::ButtonControl>("Button" + std::to_string(i), "Keys",
                                                                     InputBinding::FromKeyCode(keys[i].code)));
    for (size_t i = 0; i < 40; ++i)
        controls.push_back(std::make_shared<skarvel::AxisControl>("Axis" + std::to_string(i), "Keys",
                                                                   InputBinding::FromKeyCode(keys[40 + i].code),
                                                                   InputBinding::FromKeyCode(keys[80 + i].code)));
    // Stick i pairs axis 1 + i % 5 with axis 6 + i % 5, so i = 7 reads axes 3 and 8. The 20 sticks
    // share five such pairs, four sticks to each, and stay within the ten axes that ApplyAxes
    // defines.
    for (int32_t i = 0; i < 20; ++i)
        controls.push_back(std::make_shared<skarvel::StickControl>("Stick" + std::to_string(i), "Pad",
                                                                    InputBinding::JoystickAxis(1, 1 + i % 5),
                                                                    InputBinding::JoystickAxis(1, 6 + i % 5)));
    library->AddControls(controls);
    engine::HeadlessInput::PressKey(engine::KeyCode::A);
    engine::HeadlessInput::PressKey(engine::KeyCode::F3);
    engine::HeadlessInput::SetJoystick(1, "Pad");
    engine::HeadlessInput::SetJoystickAxis(1, 2, 0.5f);
    // The simulated input is set before these frames, so they run with it in place and first-use
    // work is done before counting starts.
    runtime.Step(3);
    const size_t before = bench::allocations.load();
    // Calls Update() without stepping the runtime, so the rest of the frame is left out of the
    // timing and no new input is fed in between iterations.
    for (auto _ : state) library->Update();
    CountAllocations(state, before);
    state.counters["controls"] = static_cast<double>(controls.size());
}

void BM_InputGetKeyByName(benchmark::State& state) {
    engine::Runtime runtime;
    engine::HeadlessInput::PressKey("left shift");
    runtime.Step();
    // Built once outside the loop, so constructing the string counts neither as time nor as an
    // allocation of the read.
    const std::string name = "left shift";
    const size_t before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Input::GetKey(name));
    CountAllocations(state, before);
}

void BM_InputGetAxisRawByName(benchmark::State& state) {
    engine::Runtime runtime;
    ApplyAxes();
    runtime.Step();
    // Must match a name built in ApplyAxes character for character; this one is the axis made for
    // a = 4.
    const std::string name = "joystick 1 axis 4 raw";
    const size_t before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Input::GetAxisRaw(name));
    CountAllocations(state, before);
}

BENCHMARK(BM_InputLibraryUpdate100Controls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputGetKeyByName);
BENCHMARK(BM_InputGetAxisRawByName);

} // namespace
