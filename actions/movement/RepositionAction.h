#pragma once
// Makes the actor vanish and reappear on tagged ground at a random distance towards its
// target (or ahead of it): hidden far above its place with its body frozen for a moment,
// then set down facing the target. The scene's markers can forbid one side.

#include <memory>
#include <vector>

#include "actions/base/ActorAction.h"
#include "core/math/FloatRange.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AttachmentModule;
class ConstraintLockModule;
class LayerFilter;
class PointMarker;

class RepositionAction : public ActorAction {
public:
    RepositionAction();

    std::shared_ptr<FloatRange> DistanceRange = std::make_shared<FloatRange>(10.0f, 40.0f);
    /// Seconds hidden.
    float HideTime = 0.5f;
    /// Height above the ground hit.
    float GroundClearance = 3.0f;
    /// Without a target, reappear facing the way the actor came.
    bool TurnBack = true;
    /// Made where the actor vanishes and where it reappears.
    engine::Ref<engine::GameObject> Effect;
    /// The scene's markers, taken once at initialization.
    std::vector<engine::Ref<PointMarker>> Markers;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<LayerFilter> Layers;
    std::shared_ptr<ConstraintLockModule> Constraints;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<AttachmentModule> Attachments;

    /// Where the hidden actor waits, relative to its old place.
    static constexpr engine::Vector3 HideOffset{0.0f, 100.0f, 0.0f};
    /// The tag of the ground the actor may land on.
    static const char* const GroundTag;

    void Initialize() override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;
    void OnDisable() override;

private:
    engine::Routine RepositionRoutine(std::shared_ptr<Request> request);
    /// The highest tagged ground hit under the point; false when there is none.
    bool FindGround(const engine::Vector3& point, float& groundY);
    bool MarkersAllow(const engine::Vector3& point) const;
    std::string OwnerKey() const;
    /// Back at the old place, with the camera following again, when a reposition stopped while hidden.
    void Unhide();

    /// The reposition under way; a disable cancels it, so End puts the actor back.
    std::weak_ptr<Request> current_;
    bool hidden_ = false;
    bool followSwitchedOff_ = false;
    engine::Vector3 hiddenFrom_;
};

} // namespace skarvel
