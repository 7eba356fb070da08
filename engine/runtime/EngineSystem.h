#pragma once
// A part of the engine with state of its own for one play session: input, physics,
// rendering, UI layout, the immediate-mode GUI, particles and audio. The runtime owns
// its systems and runs their lives in one order (see EngineSystems.cpp).

namespace engine {

class Runtime;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;

    /// Called once when the system joins the runtime, in start order: hooks into the frame loop here.
    virtual void Start(Runtime&) {}
    /// Called once when the session quits, in reverse start order, after OnApplicationQuit and before any
    /// object is destroyed: a system with a thread of its own ends it here. The system stays usable for
    /// the destruction that follows (components leaving it) and is destroyed after the last object.
    virtual void Stop(Runtime&) {}

protected:
    EngineSystem() = default;
};

} // namespace engine
