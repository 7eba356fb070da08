#pragma once
// Runs a command when the actor touches something that passes its filters: trigger
// or not, body, hinge joint, tag, speed and, for collisions, the contact's angle.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "actors/events/ContactInfo.h"
#include "core/math/FloatRange.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ContactFilterCommand : public ActorBehaviour {
public:
    /// Where the speed comes from.
    enum : int32_t { kContactSpeed = 0, kActorSpeed = 1, kTouchedSpeed = 2 };

    /// Empty disables the component.
    std::string Command;
    /// Pass the contact point, relative to the actor, instead of the touched object.
    bool PassContactPoint = false;
    int32_t SpeedSource = kContactSpeed;
    float MinSpeed = 0.0f;
    float MaxSpeed = std::numeric_limits<float>::infinity();
    /// Degrees between world up and the mean contact normal (collisions only).
    std::shared_ptr<FloatRange> NormalAngle = std::make_shared<FloatRange>(0.0f, 180.0f);
    std::string TagFilter;
    /// Three-way tests (0 any, 1 yes, 2 no) of the tag, of a trigger, of a body and of a hinge joint.
    int32_t TagMode = 1;
    int32_t TriggerMode = 2;
    int32_t RigidbodyMode = 0;
    int32_t JointMode = 0;

    void SetListening(bool on) override;
    void OnCollision(const engine::Box& sender, const std::shared_ptr<CollisionContactInfo>& contact);
    void OnTrigger(const engine::Box& sender, const std::shared_ptr<RelayContactInfo>& contact);

private:
    void Filter(const ContactInfo& contact, const engine::Vector3& velocity, const engine::Vector3& point);
};

} // namespace skarvel
