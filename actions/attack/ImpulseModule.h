#pragma once
// Performs one strike for an actor: pushes the dynamic bodies found in a set of
// spheres in front of it, sends every object found an interaction code, and sums
// up the outcome as flags.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "actions/attack/AreaHitFlags.h"
#include "actions/attack/HitSphere.h"
#include "actors/modules/ActorModule.h"
#include "actors/orientation/ActorOrientation.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class LayerFilter;

class ImpulseModule : public ActorModule {
public:
    using Spheres = std::vector<std::shared_ptr<HitSphere>>;
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
    /// A strike finds a handful of objects: a flat list keeps its room between strikes.
    using ObjectSet = ObjectList;

    /// Bodies pushed while the actor does not carry the player tag lose collision with it this long.
    static constexpr float kCollisionPause = 0.5f;

    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<skarvel::LayerFilter> LayerFilter;

    /// Objects found go into exclude and hits, whichever is given. List mode pushes with
    /// forces instead of impulses and ignores exclude.
    AreaHitFlags ApplyAreaImpulse(int32_t code, const Spheres& spheres, ObjectSet* exclude, bool skipGround,
                                  ObjectList* hits, bool listMode, float force, const engine::Vector3& direction);
    /// The bottom of the lowest sphere, in the actor's frame; zero for no spheres.
    static engine::Vector3 GetLowestPoint(const Spheres& spheres);

private:
    AreaHitFlags Strike(engine::GameObject& object, const engine::Vector3& centre, const engine::Vector3& impulse,
                        bool skipGround, engine::ForceMode mode, int32_t code, bool actorIsPlayer);

    // Reused between strikes so a strike allocates nothing once warm.
    std::vector<ObjectList> found_;
    std::vector<engine::Vector3> centres_;
    std::array<engine::Ref<engine::Collider>, 64> colliders_;
    ObjectSet freshExclude_;
    ObjectList freshHits_;
};

} // namespace skarvel
