#include "engine/runtime/EngineSystems.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

// The start order. Systems hook their frame phases as they start, so within a phase they
// also run in this order. At quit they stop in reverse order, after OnApplicationQuit and
// before any object is destroyed (a system with a thread of its own, such as audio, ends it
// there, so nothing it reads goes away under it); they are destroyed in reverse order once
// the last object is gone, so components leaving them on destruction still find them.
//   1. input    - the frame's device changes, first thing in each frame
//   2. physics  - the world that bodies and colliders join, stepped in each fixed step
//   3. render   - cameras, visibility and their callbacks, after deferred destruction
//   4. canvases - UI layout, rebuilt after the cameras in the render phase
//   5. GUI      - the immediate-mode passes, which read the frame's input
//   6. particles - particle systems, simulated in their own phase between destruction and rendering
//   7. audio    - the mixer's thread, handed each frame's samples at the frame's end
//   8. animation - legacy animation, advanced and sampled in the fixed step's and the frame's animation phases
void AddEngineSystems(Runtime& runtime) {
    runtime.AddSystem(std::make_unique<InputSystem>());
    runtime.AddSystem(std::make_unique<PhysicsSystem>());
    runtime.AddSystem(std::make_unique<RenderSystem>());
    runtime.AddSystem(std::make_unique<CanvasUpdateRegistry>());
    runtime.AddSystem(std::make_unique<GuiSystem>());
    runtime.AddSystem(std::make_unique<ParticleSimulation>());
    runtime.AddSystem(std::make_unique<AudioSystem>());
    runtime.AddSystem(std::make_unique<AnimationSystem>());
}

} // namespace engine
