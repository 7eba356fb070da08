#pragma once
// The actor's own colliders, looked up once, for probes that skip hits the actor
// does not collide with at the moment; asking the ignore table pair by pair keeps
// a probe from allocating on every cast.

#include <vector>

#include "core/physics/CollisionIgnore.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class ActorColliders {
public:
    /// As CollisionIgnore::IsIgnored of the actor's object and the collider.
    bool IsIgnoredWith(const engine::Ref<engine::GameObject>& actor, const engine::Ref<engine::Collider>& collider) {
        if (!actor || !collider) return true;
        if (own_.empty()) Refresh(actor);
        for (const auto& own : own_)
            if (own && !CollisionIgnore::IsIgnored(own, collider)) return false;
        return true;
    }

private:
    void Refresh(const engine::Ref<engine::GameObject>& actor) {
        if (auto body = actor->GetComponent<engine::Rigidbody>())
            own_ = PhysicsUtil::GetColliders(body);
        else if (auto collider = actor->GetComponent<engine::Collider>())
            own_.assign(1, collider);
    }

    std::vector<engine::Ref<engine::Collider>> own_;
};

} // namespace skarvel
