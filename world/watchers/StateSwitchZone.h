#pragma once
// Switches the state of actors inside the zone, on entering and on every step they
// stay; with ResetVolume an actor is switched once until it stays in that volume.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/physics/PhysicsEventArgs.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/HashSet.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class ActorRoot;
class PhysicsEvents;

class StateSwitchZone : public engine::MonoBehaviour {
public:
    /// The reference-object tests of Mode.
    enum : int32_t { kNoTest = 0, kAbsent = 1, kPresent = 2, kNotRight = 3, kNotLeft = 4 };

    /// When not empty, only these actors count.
    std::vector<engine::Ref<ActorRoot>> Actors;
    int32_t Mode = kNoTest;
    /// The reference object is the player instead of the actor's awareness target.
    bool UsePlayer = false;
    std::vector<std::string> FromStates;
    /// Empty disables the zone.
    std::string StateName;
    engine::Ref<engine::Collider> ResetVolume;
    /// Colliders inside the zone, and the actors already switched; dead keys are skipped.
    engine::Dictionary<engine::Ref<engine::Collider>, engine::Ref<ActorRoot>> Touching;
    engine::HashSet<engine::Ref<ActorRoot>> Handled;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerStay(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;
    void Switch(const engine::Ref<ActorRoot>& actor);
    /// A body staying in the reset volume may be switched again.
    void OnResetStay(const engine::Box& sender, const std::shared_ptr<PhysicsEventArgs>& args);

private:
    bool ReferencePasses(const engine::Ref<ActorRoot>& actor) const;

    engine::Ref<PhysicsEvents> resetEvents_;
};

} // namespace skarvel
