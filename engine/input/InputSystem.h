#pragma once
// The runtime's input: the state the Input facade reads, advanced at the start of
// each frame from what the device queued. Engine-internal.

#include "engine/input/InputState.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class InputSystem final : public EngineSystem {
public:
    /// Applies the queued device changes at the start of each frame.
    void Start(Runtime& runtime) override;
    InputState& State() noexcept { return state_; }

private:
    InputState state_;
};

} // namespace engine
