#pragma once
// A platform creatures jump up through, stand on and drop through. Enabled platforms
// sit in one index along x, refreshed at most once per physics step, where the
// actors' contact trackers look them up.

#include <vector>

#include "engine/physics/Collider.h"
#include "framework/groups/AxisIndex.h"
#include "framework/groups/TaggedObject.h"

namespace skarvel {

class PassThroughPlatform : public TaggedObject {
public:
    bool AllowDropThrough = true;

    /// The platform on the object, else on its parent.
    static engine::Ref<PassThroughPlatform> Find(const engine::Ref<engine::GameObject>& object);
    /// The platforms the index gives for the x range.
    static std::vector<engine::Ref<PassThroughPlatform>> Query(float minX, float maxX);
    /// 1 above the collider's surface at x, -1 below it, 0 inside.
    static int32_t Side(const engine::Ref<engine::Collider>& collider, float x, float y, float z);

    /// The side of the point against the platform's collider.
    virtual int32_t GetSide(float x, float y, float z);
    /// Holds off (or releases) collisions between this platform's colliders and the group's.
    void IgnoreWith(TaggedObject& other, bool ignore);
    bool Contains(const engine::Ref<engine::Collider>& collider);

    void OnEnable() override;
    void OnDisable() override;
};

/// A platform made of its children's colliders, ordered along x.
class PassThroughPlatformChain : public PassThroughPlatform {
public:
    void RefreshColliders() override;
    int32_t GetSide(float x, float y, float z) override;
};

} // namespace skarvel
