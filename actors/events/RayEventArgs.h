#pragma once

#include <string>

#include "engine/lang/EventArgs.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// A probe ray: its tag, the ray and how far it reached.
class RayEventArgs : public engine::EventArgs {
public:
    RayEventArgs() = default;
    RayEventArgs(std::string tag, const engine::Ray& ray, float distance)
        : Tag(std::move(tag)), Ray(ray), Distance(distance) {}

    std::string Tag;
    engine::Ray Ray;
    float Distance = 0.0f;
};

/// A probe ray that hit something.
class RaycastHitEventArgs : public RayEventArgs {
public:
    RaycastHitEventArgs() = default;
    RaycastHitEventArgs(std::string tag, const engine::Ray& ray, float distance, const engine::RaycastHit& hit)
        : RayEventArgs(std::move(tag), ray, distance), hit_(hit) {}

    const engine::RaycastHit& Hit() const { return hit_; }
    void set_Hit(const engine::RaycastHit& value) { hit_ = value; }
    /// The object of the collider hit, or none.
    engine::Ref<engine::GameObject> HitObject() const {
        const auto collider = hit_.collider();
        return collider ? collider->gameObject() : engine::Ref<engine::GameObject>();
    }

private:
    engine::RaycastHit hit_;
};

} // namespace skarvel
