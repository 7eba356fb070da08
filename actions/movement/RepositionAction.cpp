/*
 * Execute hands the request to a coroutine that picks a landing point, tests it against ground and
 * markers, and only then hides the actor, waits and sets it down. What the hidden phase changes is
 * remembered: hidden_ and hiddenFrom_ for the position, followSwitchedOff_ for the camera, and
 * OwnerKey for the constraint entry. End and OnDisable undo the changes from that record, so a run
 * stopped halfway puts the actor back where it vanished. A run that reaches the landing clears
 * both flags itself, and the shared cleanup then only has the constraint left to remove.
 */
#include "actions/movement/RepositionAction.h"

#include <algorithm>
#include <string>

#include "actions/CommandWords.h"
#include "actions/attachment/AttachmentModule.h"
#include "actions/movement/MovementCommon.h"
#include "actions/movement/PointMarker.h"
#include "actions/targets/TargetMode.h"
#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/LayerFilter.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "core/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForSeconds.h"
#include "framework/camera/CameraRig.h"
#include "framework/objects/KeyObjects.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/Tags.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

const char* const RepositionAction::GroundTag = Tags::Ground;

namespace {
/// Freezes every position and rotation axis.
constexpr int32_t kFreezeAll = 126;
} // namespace

RepositionAction::RepositionAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

void RepositionAction::Initialize() {
    ActorAction::Initialize();
    // Overwrites whatever the Markers field held. Markers destroyed later stay in the list as
    // empty references, which MarkersAllow skips.
    Markers = engine::Object::FindObjectsOfType<PointMarker>();
}

void RepositionAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    Movement::AsTargetRequest(request, "reposition");
    // Held weakly, so the action does not keep a finished request alive; the coroutine owns a
    // share of it while it runs.
    current_ = request;
    StartActionRoutine(RepositionRoutine(request));
}

// The cancel comes first, while the request can still be ended in the normal way. The direct
// cleanup after it covers a request that is already gone or stopped, and repeating it does no harm
// because Unhide clears its flags.
void RepositionAction::OnDisable() {
    if (const auto request = current_.lock(); request && request->IsRunning()) Cancel(request);
    Unhide();
    if (Constraints) Constraints->RemoveRequest(OwnerKey());
    ActorAction::OnDisable();
}

// The instance id differs between objects, so one action cannot remove the freeze that another has
// placed.
std::string RepositionAction::OwnerKey() const { return std::to_string(GetInstanceID()); }

// Also runs after success. The freeze is lifted here rather than in the coroutine, so it covers
// the landing and the turn as well.
void RepositionAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    Unhide();
    if (Constraints) Constraints->RemoveRequest(OwnerKey());
}

// Touches the camera only if this action switched it off. Both flags are cleared even when the rig
// or the actor is gone, so a second call does nothing.
void RepositionAction::Unhide() {
    if (followSwitchedOff_) {
        if (const auto rig = CameraRig::Find()) rig->FollowEnabled = true;
        followSwitchedOff_ = false;
    }
    if (hidden_ && Actor()) Actor()->transform()->set_position(hiddenFrom_);
    hidden_ = false;
}

// The ray starts 20 above the point and is 50 long, so it reaches 30 below it: for a point at y 5
// it runs from 25 down to -25. On failure groundY is left as it was.
bool RepositionAction::FindGround(const Vector3& point, float& groundY) {
    const int32_t mask = Layers ? Layers->GetCollisionMask() : engine::Physics::DefaultRaycastLayers;
    auto hits = engine::Physics::RaycastAll(point + Vector3(0.0f, 20.0f, 0.0f), Vector3::down(), 50.0f, mask);
    // Sorted highest first, so the first tagged hit is the answer. Untagged hits are passed over,
    // which means tagged ground below an untagged roof still counts.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.point().y > b.point().y; });
    for (const auto& hit : hits) {
        if (hit.collider() && ObjectTags::HasTag(hit.collider()->gameObject(), GroundTag)) {
            groundY = hit.point().y;
            return true;
        }
    }
    return false;
}

// A single refusing marker is enough to forbid the point. With no markers at all, every point is
// allowed.
bool RepositionAction::MarkersAllow(const Vector3& point) const {
    if (Markers.empty()) return true;
    const bool holding = Attachments && Attachments->IsHolding(KeyObjects::GetPrimary());
    return std::all_of(Markers.begin(), Markers.end(),
                       [&](const Ref<PointMarker>& marker) { return !marker || marker->Allows(holding, point); });
}

engine::Routine RepositionAction::RepositionRoutine(std::shared_ptr<Request> request) {
    auto& targetRequest = Movement::AsTargetRequest(request, "reposition");
    const auto actor = Actor();
    const auto transform = actor->transform();
    targetRequest.set_TargetMode(static_cast<int32_t>(TargetMode::Explicit) | static_cast<int32_t>(TargetMode::Current));
    const auto target = targetRequest.GetTarget();
    const bool hasTarget = static_cast<bool>(target);
    const float side = hasTarget ? engine::Mathf::Sign(target->transform()->position().x - transform->position().x)
                                 : ActorOrientation::Directions()[Orientation->Facing()].x;
    // The distance is not limited by how far away the target is, so the actor may land beyond it.
    // From x 0 with a target at x 5 and a draw of 10, it lands at x 10.
    Vector3 point = transform->position() + Vector3(side * DistanceRange->RandomValue(), 0.0f, 0.0f);

    float groundY = 0.0f;
    // Ground and markers are both tested before anything is changed, so these cancels have nothing
    // to undo.
    if (!FindGround(point, groundY)) {
        LOG_ERROR(engine::Box(Ref<RepositionAction>(this)), CommandWords::RepositionNoGround, point.x);
        Cancel(request);
        co_return;
    }
    // Raised before the marker test, so the markers judge the final position. Ground at y 2 with
    // the default clearance gives y 5.
    point.y = groundY + GroundClearance;
    if (!MarkersAllow(point)) {
        Cancel(request);
        co_return;
    }

    if (Effect) engine::Object::Instantiate(Effect, transform->position(), engine::Quaternion::identity());
    if (Constraints) Constraints->AddRequest(OwnerKey(), kFreezeAll, false);
    // The old place must be stored before the move, since Unhide returns the actor to it.
    hiddenFrom_ = transform->position();
    hidden_ = true;
    transform->set_position(hiddenFrom_ + HideOffset);
    if (Sounds) Sounds->DetachVoice(Sounds->PlayDescriptorPrefixed(CommandWords::VanishSuffix, *this, {Name()}));
    // While the actor holds the focus object, following is paused so that the camera does not
    // chase it up to the hiding place.
    if (Attachments && Attachments->IsHolding(KeyObjects::GetFocus())) {
        if (const auto rig = CameraRig::Find()) {
            rig->FollowEnabled = false;
            followSwitchedOff_ = true;
        }
    }
    co_yield engine::WaitForSeconds(HideTime);

    if (followSwitchedOff_) {
        if (const auto rig = CameraRig::Find()) rig->FollowEnabled = true;
        followSwitchedOff_ = false;
    }
    if (Sounds) Sounds->PlayDescriptorPrefixed(CommandWords::AppearSuffix, *this, {Name()});
    // Cleared before the landing: left set, the next Unhide would drag the actor back to its old
    // place.
    hidden_ = false;
    transform->set_position(point);
    FacingDirection facing;
    if (hasTarget) {
        // Compared with the landing point, not the starting point. In the case above, the target
        // at 5 lies left of 10, so an actor that overshot turns back towards it.
        facing = target->transform()->position().x < point.x ? FacingDirection::Left : FacingDirection::Right;
    } else {
        facing = Orientation->Facing();
        // The actor moved the way it was facing, so the opposite facing looks back to where it
        // vanished.
        if (TurnBack) facing = ActorOrientation::OppositeFacings()[facing];
        // Reduced to a horizontal facing, which the cast for the angle lookup below relies on.
        facing = static_cast<FacingDirection>(ActorOrientation::HorizontalForms()[facing]);
    }
    Movement::Turn(*actor, facing, 100);
    // Only the yaw is replaced; the other two angles are kept.
    Vector3 euler = transform->eulerAngles();
    euler.y = ActorOrientation::FacingAngles()[static_cast<HorizontalFacing>(facing)].Degrees();
    transform->set_eulerAngles(euler);
    if (Effect) engine::Object::Instantiate(Effect, point, engine::Quaternion::identity());
    Complete(request);
}

} // namespace skarvel

// Exposes the settings by name and marks the five module pointers for injection. The state of a
// run, such as hidden_, is not registered.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<RepositionAction>("skarvel.RepositionAction")
        .Base<ActorAction>()
        .Field("DistanceRange", &RepositionAction::DistanceRange)
        .Field("HideTime", &RepositionAction::HideTime)
        .Field("GroundClearance", &RepositionAction::GroundClearance)
        .Field("TurnBack", &RepositionAction::TurnBack)
        .Field("Effect", &RepositionAction::Effect)
        .Field("Markers", &RepositionAction::Markers)
        .Field("Orientation", &RepositionAction::Orientation, inject)
        .Field("Layers", &RepositionAction::Layers, inject)
        .Field("Constraints", &RepositionAction::Constraints, inject)
        .Field("Sounds", &RepositionAction::Sounds, inject)
        .Field("Attachments", &RepositionAction::Attachments, inject);
}
