#pragma once
// Where a strike looks for objects: spheres given for an actor facing right at scale 1.

#include "engine/math/Vector3.h"

namespace skarvel {

class HitSphere {
public:
    HitSphere() = default;
    HitSphere(const engine::Vector3& offset, float radius) : Offset(offset), Radius(radius) {}
    virtual ~HitSphere() = default;

    engine::Vector3 Offset;
    float Radius = 0.0f;
};

/// A sphere that scales the strike's force and direction for the bodies it finds.
class ImpulseSphere : public HitSphere {
public:
    ImpulseSphere() = default;
    ImpulseSphere(const engine::Vector3& offset, float radius, float forceFactor, const engine::Vector3& directionScale)
        : HitSphere(offset, radius), ForceFactor(forceFactor), DirectionScale(directionScale) {}

    float ForceFactor = 1.0f;
    engine::Vector3 DirectionScale = engine::Vector3::one();
};

} // namespace skarvel
