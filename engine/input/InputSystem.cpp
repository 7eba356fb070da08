/*
 * Registers an input-phase hook that captures this, so the system must outlive it.
 */
#include "engine/input/InputSystem.h"

#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void InputSystem::Start(Runtime& runtime) { runtime.AddPhaseHook(FramePhase::Input, [this] { state_.BeginFrame(); }); }

} // namespace engine
