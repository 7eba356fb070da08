#pragma once
// Slows falls: while the body sinks through the air its linear drag tweens up, after a
// delay, to a multiple of the drag it started with; rising again or touching the
// ground puts the base drag back at once.

#include <memory>

#include "actors/components/ActorComponent.h"
#include "actors/events/SurfaceContactArgs.h"
#include "engine/physics/Rigidbody.h"

namespace skarvel {

class GroundContactModule;

class DragController : public ActorBehaviour {
public:
    float FallDragDelay = 0.0f;
    float FallDragDuration = 0.0f;
    float FallDragFactor = 0.0f;
    /// The body's drag read at initialisation.
    float BaseDrag = 0.0f;
    /// The raised drag is in effect (or tweening in).
    bool Falling = false;
    std::shared_ptr<GroundContactModule> Ground;

    /// Stepped with physics.
    static constexpr int32_t kUpdateFlags = 20;
    static constexpr int32_t kConflictFlags = 37;

    /// Registers the body's drag as a tween property, once per process.
    static void RegisterTweenProperties();

    void Initialize() override;
    void SetListening(bool on) override;
    void Update() override;

    void StartFallDrag();
    void ResetDrag();
    void OnGroundEntered(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);

private:
    engine::Ref<engine::Rigidbody> body_;
};

} // namespace skarvel
