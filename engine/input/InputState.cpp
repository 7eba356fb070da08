#include "engine/input/InputState.h"

#include "engine/input/InputSystem.h"
#include "engine/runtime/Runtime.h"

namespace engine {

InputState& InputState::Get() { return Runtime::Require().GetSystem<InputSystem>().State(); }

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
