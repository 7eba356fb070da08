#include "engine/input/InputState.h"

#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {
InputState state;

[[maybe_unused]] const bool registered =
    StaticState::Register("InputState", [] { state.Reset(); }, [] { return state.IsClean(); });

[[maybe_unused]] const bool installed = Runtime::AddInstaller(
    [](Runtime& runtime) { runtime.AddPhaseHook(FramePhase::Input, [] { state.BeginFrame(); }); });
} // namespace

InputState& InputState::Get() { return state; }

void InputState::BeginFrame() {
    down = {};
    up = {};
    frameChanges_.clear();
    frameChanges_.swap(pending_);
    for (const auto& change : frameChanges_) {
        mousePosition = change.position;
        if (change.button < 0 || change.button >= kMouseButtons) continue;
        const auto b = static_cast<size_t>(change.button);
        if (change.kind == PointerChange::Kind::Down && !held[b]) {
            held[b] = true;
            down[b] = true;
        } else if (change.kind == PointerChange::Kind::Up && held[b]) {
            held[b] = false;
            up[b] = true;
        }
    }
}

void InputState::Reset() { *this = InputState(); }

bool InputState::IsClean() const {
    return pending_.empty() && frameChanges_.empty() && held == std::array<bool, kMouseButtons>{} &&
           mousePosition == Vector3();
}

} // namespace engine
