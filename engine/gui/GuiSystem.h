#pragma once
// The frame loop's immediate-mode GUI phase: a layout pass, a repaint pass, and
// one pass per pointer change of the frame, each calling OnGUI on every enabled
// script that has it. Engine-internal.

#include "engine/gui/GuiLayoutState.h"
#include "engine/gui/GuiState.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class GuiSystem final : public EngineSystem {
public:
    /// Runs the passes in the GUI phase of each frame.
    void Start(Runtime& runtime) override;
    /// What the GUI facade keeps between calls.
    GuiState& State() noexcept { return state_; }
    /// What automatic layout keeps for the frame.
    GuiLayoutState& Layout() noexcept { return layout_; }

private:
    GuiState state_;
    GuiLayoutState layout_;
};

} // namespace engine
