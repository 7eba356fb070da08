#pragma once
// Standing proximity queries of one actor. On paced physics steps one overlap sphere
// (the largest tag query's radius) answers every tag query with the matching bodies,
// nearest first; queries of object-group names only are answered from the groups'
// axis index. Also one-shot nearest-object searches.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/modules/ActorModule.h"
#include "actors/sensing/NearObject.h"
#include "engine/lang/Box.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class LayerFilter;
class ObjectEventArgs;
class PhysicsObject;

class ProximitySensor : public ActorModule {
public:
    using Predicate = std::function<bool(const engine::Ref<PhysicsObject>&)>;

    /// Injected.
    std::shared_ptr<skarvel::LayerFilter> LayerFilter;
    /// Scans run on frames whose number is a multiple of Phase, drawn from 1 to Interval.
    int32_t Interval = 1;
    int32_t Phase = 1;
    /// Scan at the next step whatever the phase.
    bool Dirty = false;
    std::vector<ProximityRequest> TagQueries;
    std::vector<ProximityRequest> GroupQueries;
    bool ScanRunning = false;
    /// The overlap sphere's radius: the largest radius of TagQueries.
    float MaxRadius = 0.0f;
    /// The last tag scan's bodies, nearest first.
    std::vector<NearObject> Results;

    int32_t QueryCount() const { return static_cast<int32_t>(TagQueries.size() + GroupQueries.size()); }
    int32_t ResultCount() const { return static_cast<int32_t>(Results.size()); }

    /// Registers a query and makes sure the scan runs; an empty identities list registers nothing.
    void AddQuery(const ProximityCallback& callback, std::vector<std::string> identities, float radius);
    /// Unregisters the query of this callback and radius (identities are not compared).
    void RemoveQuery(const ProximityCallback& callback, const std::vector<std::string>& identities, float radius);

    /// The colliders within radius whose body is no part of the actor and carries a physics object passing
    /// the predicate (when one is given).
    std::vector<engine::Ref<engine::Collider>> FindInRadius(const Predicate& predicate, float radius);
    std::vector<engine::Ref<engine::Collider>> FindInRadius(float radius) { return FindInRadius(nullptr, radius); }
    /// The body object of the nearest of FindInRadius, by object position; none without one.
    engine::Ref<engine::GameObject> FindNearest(const Predicate& predicate, float radius);
    engine::Ref<engine::GameObject> FindNearest(float radius) { return FindNearest(nullptr, radius); }
    engine::Ref<engine::GameObject> FindNearestWithTag(const std::string& tag, float radius);
    engine::Ref<engine::GameObject> FindNearestWithTags(const std::vector<std::string>& tags, float radius);

    void OnCreated() override;
    void OnStart() override;
    void OnStop() override;
    /// Game event 110: an object an action handled; a body inside a matching tag query forces a scan.
    void OnObjectAppeared(const engine::Box& sender, const std::shared_ptr<ObjectEventArgs>& args);

    /// One pass over the tag queries and one over the group queries.
    void TagScan();
    void GroupScan();

private:
    static engine::Routine ScanRoutine(std::shared_ptr<ProximitySensor> self);
    void EnsureScanning();
    /// Delivers the empty result once per streak of empty scans.
    static void NotifyEmpty(ProximityRequest& request);
    /// Calls the query with the hits and writes its empty flag back to the registered query that is still
    /// the same (callback and radius); false when it was removed meanwhile.
    static bool Deliver(std::vector<ProximityRequest>& list, const ProximityRequest& query,
                        std::span<const NearObject> hits, bool byRadiusSq);
    static ProximityRequest* FindQuery(std::vector<ProximityRequest>& list, const ProximityCallback& callback,
                                       float radius, bool byRadiusSq);
    std::span<const engine::Ref<engine::Collider>> OverlapColliders(float radius);

    // Reused between scans, so a warm scan allocates nothing.
    std::vector<engine::Ref<engine::Collider>> colliders_;
    std::vector<ProximityRequest> snapshot_;
    std::vector<NearObject> hits_;
    std::vector<engine::Ref<engine::Transform>> seenMembers_;
    // A tag scan's hits in the overlap's order, and their distances with their places, sorted.
    struct SortKey {
        float sqrDistance;
        uint32_t index;
    };
    std::vector<NearObject> found_;
    std::vector<SortKey> order_;
};

} // namespace skarvel
