#pragma once
// Turns the actor's collisions and joints into ground events: a contact that is not
// refused (by tag, collision ignoring, angle or a surface-contact listener) grounds
// the actor; losing the last contact and joint leaves the ground.

#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "actions/joints/JointConnectionModule.h"
#include "actors/components/ActorComponent.h"
#include "actors/events/ContactInfo.h"
#include "actors/events/JointEventArgs.h"
#include "actors/events/SurfaceContactArgs.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/physics/Collider.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class GroundContactDetector : public ActorEventBehaviour {
public:
    /// Contacts whose normal makes this angle or more with up are ignored.
    float MaxAngle = std::numeric_limits<float>::infinity();
    /// Contacts with objects of any of these tags are ignored.
    std::vector<std::string> IgnoredTags;

    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<JointConnectionModule> JointModule;

    /// Colliders touched now, plus one while the actor holds a joint.
    int32_t ContactCount() const;
    bool IsGrounded() const { return isGrounded_; }
    const engine::Ref<engine::GameObject>& GroundObject() const { return groundObject_; }

    void Initialize() override;
    void SetListening(bool on) override;
    void FixedUpdate() override;

    void OnContact(const engine::Box& sender, const std::shared_ptr<CollisionContactInfo>& contact);
    void OnContactLost(const engine::Box& sender, const std::shared_ptr<CollisionContactInfo>& contact);
    void OnJointAdded(const engine::Box& sender, const std::shared_ptr<JointEventArgs>& args);
    void OnJointRemoved(const engine::Box& sender, const std::shared_ptr<JointEventArgs>& args);
    void OnClear(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    /// Drops destroyed and inactive colliders while grounded.
    void Prune();

private:
    void BecomeGrounded(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::Collider>& collider);
    void ChangeGround(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::Collider>& collider);
    void LeaveGround();
    bool HoldsJoint() const { return JointModule && JointModule->HasAnyJoint(); }
    void WriteCount();

    std::shared_ptr<EventChannel<SurfaceContactArgs>> grounded_, groundChanged_, surfaceContact_;
    std::shared_ptr<EventChannel<engine::EventArgs>> ungrounded_;
    std::unordered_set<engine::Ref<engine::Collider>> contacts_;
    bool isGrounded_ = false;
    engine::Ref<engine::GameObject> groundObject_;
    std::string surfaceName_;
};

} // namespace skarvel
