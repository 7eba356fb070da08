/*
 * Answers standing "what is near me" queries by callback, from a coroutine that steps with
 * physics. AddQuery files each query under tags or groups and starts the routine, which runs
 * TagScan and then GroupScan when the frame or Dirty calls for it and ends once both lists are
 * empty. Both scans walk a copy of their list and hand results to Deliver, which looks the query
 * up again because an earlier callback may have removed it. OnCreated must set Phase before
 * scanning starts, and OnStop clears the running flag so that OnStart can begin afresh. The Find
 * methods search at once and leave the scan state alone.
 */
#include "actors/sensing/ProximitySensor.h"

#include <cmath>
#include <limits>

#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/LayerFilter.h"
#include "actors/sensing/SensingTexts.h"
#include "core/log/Log.h"
#include "core/physics/PhysicsUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/collections/ArraySort.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ObjectEventArgs.h"
#include "framework/groups/ObjectGroups.h"
#include "framework/physics/PhysicsObject.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

namespace {

// Starting size only. A result must be smaller than the buffer to count as whole, so exactly 64
// colliders lead to a second overlap with room for 128, and the larger buffer is kept.
constexpr size_t kInitialColliders = 64;

// Nearest first; NaN before every number, as the runtime's float comparison puts it.
int CompareSqrDistance(float x, float y) {
    if (x < y) return -1;
    if (x > y) return 1;
    if (x == y) return 0;
    // Only a NaN reaches this point: (NaN, 3) gives -1, (3, NaN) gives 1 and two NaNs give 0,
    // which keeps the order consistent for the sort.
    if (std::isnan(x)) return std::isnan(y) ? 0 : -1;
    return 1;
}

int CompareDistance(const NearObject& a, const NearObject& b) {
    return CompareSqrDistance(a.SqrDistance, b.SqrDistance);
}

bool HoldsAny(const TagSet& tags, const std::vector<std::string>& identities) {
    for (const std::string& identity : identities)
        if (tags.Contains(identity)) return true;
    return false;
}

// Group names are left out, so the warning shows just the identities that forced the query into
// the tag list.
std::string JoinTagIdentities(const std::vector<std::string>& identities) {
    std::string joined;
    for (const std::string& identity : identities) {
        if (ObjectGroups::IsGroupTag(identity)) continue;
        if (!joined.empty()) joined += SensingTexts::IdentitySeparator;
        joined += identity;
    }
    return joined;
}

} // namespace

void ProximitySensor::AddQuery(const ProximityCallback& callback, std::vector<std::string> identities, float radius) {
    if (identities.empty()) return;
    // One identity that is no group name makes the whole query a tag query; group names in it are
    // then looked up in the body's tag set like the rest.
    bool groupsOnly = true;
    for (const std::string& identity : identities) groupsOnly = groupsOnly && ObjectGroups::IsGroupTag(identity);
    ProximityRequest request{radius, radius * radius, callback, nullptr, false};
    if (groupsOnly) {
        request.identities = std::make_shared<const std::vector<std::string>>(std::move(identities));
        GroupQueries.push_back(std::move(request));
    } else {
        // The joined text is built here because identities is moved from just below.
        LOG_WARN(engine::Box(shared_from_this()), SensingTexts::TagQuery, JoinTagIdentities(identities),
                 Actor ? Actor->name() : std::string());
        // The list is shared and constant, so copying a request into snapshot_ copies a pointer
        // and not the strings.
        request.identities = std::make_shared<const std::vector<std::string>>(std::move(identities));
        TagQueries.push_back(std::move(request));
        if (radius > MaxRadius) MaxRadius = radius;
    }
    EnsureScanning();
}

// Returns the first match, or null. The pointer leads into the vector, so it must not be used
// after the list changes, which includes after a callback.
ProximityRequest* ProximitySensor::FindQuery(std::vector<ProximityRequest>& list, const ProximityCallback& callback,
                                             float radius, bool byRadiusSq) {
    for (ProximityRequest& request : list)
        if ((byRadiusSq ? request.RadiusSq == radius * radius : request.Radius == radius) &&
            request.Callback == callback)
            return &request;
    return nullptr;
}

void ProximitySensor::RemoveQuery(const ProximityCallback& callback, const std::vector<std::string>&, float radius) {
    // Groups are searched first and one call removes at most one query; a tag query with the same
    // callback and radius stays until another call.
    if (ProximityRequest* group = FindQuery(GroupQueries, callback, radius, false)) {
        GroupQueries.erase(GroupQueries.begin() + (group - GroupQueries.data()));
        return;
    }
    ProximityRequest* tag = FindQuery(TagQueries, callback, radius, true);
    if (!tag) return;
    TagQueries.erase(TagQueries.begin() + (tag - TagQueries.data()));
    // Only removing a query of the largest radius can shrink the sphere. With radii 3 and 5,
    // removing the 5 leaves a largest square of 9 and so a radius of 3, while removing the 3
    // changes nothing.
    if (radius != MaxRadius) return;
    float largestSq = 0.0f;
    for (const ProximityRequest& request : TagQueries) largestSq = std::max(largestSq, request.RadiusSq);
    MaxRadius = TagQueries.empty() ? 0.0f : std::sqrt(largestSq);
}

// When the actor is missing or disabled nothing starts, but the query stays listed and OnStart
// tries again.
void ProximitySensor::EnsureScanning() {
    if (ScanRunning || !Actor || !Actor->isActiveAndEnabled()) return;
    Actor->StartCoroutine(ScanRoutine(std::static_pointer_cast<ProximitySensor>(shared_from_this())));
}

// The shared pointer is taken by value, so the coroutine's frame keeps the sensor alive while it
// is suspended.
engine::Routine ProximitySensor::ScanRoutine(std::shared_ptr<ProximitySensor> self) {
    if (self->ScanRunning) co_return;
    self->ScanRunning = true;
    const engine::Box step(CoroutineUtil::FixedUpdateWait());
    // Waiting first means a new query is answered at a later physics step, not from inside
    // AddQuery.
    co_yield step;
    while (true) {
        if (self->QueryCount() == 0) {
            // Clearing the flag lets the next AddQuery start a new routine.
            self->ScanRunning = false;
            co_return;
        }
        if (engine::Time::frameCount() % self->Phase == 0 || self->Dirty) {
            // Cleared before the scans, so a Dirty set by one of their callbacks survives to the
            // next step.
            self->Dirty = false;
            self->TagScan();
            self->GroupScan();
        }
        co_yield step;
    }
}

// The returned span views colliders_, so the next call overwrites it; slots past count may hold
// entries of earlier calls. Trigger colliders are included.
std::span<const Ref<engine::Collider>> ProximitySensor::OverlapColliders(float radius) {
    if (colliders_.empty()) colliders_.resize(kInitialColliders);
    const Vector3 position = Actor->transform()->position();
    const int32_t mask = LayerFilter->GetSensingMask();
    while (true) {
        const auto count = static_cast<size_t>(engine::Physics::OverlapSphereNonAlloc(
            position, radius, colliders_, mask, engine::QueryTriggerInteraction::Collide));
        if (count < colliders_.size()) return {colliders_.data(), count};
        // A full buffer may have dropped some: ask again with room to spare.
        colliders_.resize(colliders_.size() * 2);
    }
}

void ProximitySensor::NotifyEmpty(ProximityRequest& request) {
    if (request.EmptyNotified) return;
    // Written before the call, since the callback may remove the query and leave the reference
    // dangling.
    request.EmptyNotified = true;
    const ProximityCallback callback = request.Callback;
    callback.TryInvoke(std::span<const NearObject>());
}

bool ProximitySensor::Deliver(std::vector<ProximityRequest>& list, const ProximityRequest& query,
                              std::span<const NearObject> hits, bool byRadiusSq) {
    ProximityRequest* live = FindQuery(list, query.Callback, query.Radius, byRadiusSq);
    if (!live) return false;
    if (hits.empty()) {
        NotifyEmpty(*live);
        return true;
    }
    // Also set ahead of the call, while live is still valid. The next empty scan will then be
    // reported again.
    live->EmptyNotified = false;
    // The callback may change the lists: it is called from a copy.
    const ProximityCallback callback = live->Callback;
    callback.TryInvoke(hits);
    return true;
}

void ProximitySensor::TagScan() {
    if (TagQueries.empty()) return;
    const Ref<engine::GameObject> self = Actor->gameObject();
    const Vector3 position = Actor->transform()->position();
    Results.clear();
    found_.clear();
    order_.clear();
    // A zero radius skips the overlap, and each query gets the empty result.
    if (MaxRadius != 0.0f) {
        // The overlap just returned these colliders alive, so their objects are read without a hold each.
        for (const Ref<engine::Collider>& collider : OverlapColliders(MaxRadius)) {
            const Ref<engine::GameObject> body = PhysicsUtil::GetBodyObject(collider);
            if (body == self) continue;
            const TagSet& tags = ObjectTags::GetTagSet(body);
            // Only the first tag is compared with the default. A body without tags stays in the
            // list, though no query can match it.
            if (tags.Count() > 0 && ObjectTags::Matches(*tags.begin(), ObjectTags::DefaultTag)) continue;
            // Measured to the collider's bounds, whereas FindNearest measures to object positions,
            // so the two can rank objects differently.
            const float sqrDistance = collider.Get()->bounds().SqrDistance(position);
            // Must come before found_ grows: its current size is the slot this hit is about to
            // take.
            order_.push_back({sqrDistance, static_cast<uint32_t>(found_.size())});
            found_.push_back({sqrDistance, Ref<engine::Transform>(&body.Get()->TransformUnchecked()), &tags});
        }
    }
    // Callbacks may add or remove queries: walk a copy, and answer only queries still registered.
    snapshot_.assign(TagQueries.begin(), TagQueries.end());
    if (found_.empty()) {
        for (const ProximityRequest& query : snapshot_) Deliver(TagQueries, query, {}, true);
        return;
    }
    // The distances alone take the sort's steps the hits would, so equal ones end where they would.
    engine::ArraySort(std::span<SortKey>(order_),
                      [](const SortKey& a, const SortKey& b) { return CompareSqrDistance(a.sqrDistance, b.sqrDistance); });
    // Distances 9, 1, 4 sort to indices 1, 2, 0. Each index occurs once, so no entry is moved from
    // twice.
    for (const SortKey& key : order_) Results.push_back(std::move(found_[key.index]));
    for (const ProximityRequest& query : snapshot_) {
        hits_.clear();
        for (const NearObject& near : Results) {
            // Stopping early relies on the ascending order. The limit is inclusive: a radius of 3
            // keeps squared distances 4 and 9 and stops at 16.
            if (near.SqrDistance > query.RadiusSq) break;
            if (HoldsAny(*near.Tags, *query.identities)) hits_.push_back(near);
        }
        Deliver(TagQueries, query, hits_, true);
    }
}

void ProximitySensor::GroupScan() {
    if (GroupQueries.empty()) return;
    const Ref<engine::Transform> self = Actor->transform();
    const Vector3 position = self->position();
    const Ref<ObjectGroups> groups = ObjectGroups::Instance();
    snapshot_.assign(GroupQueries.begin(), GroupQueries.end());
    for (const ProximityRequest& query : snapshot_) {
        // Checked before collecting members, so a query that an earlier callback removed costs no
        // search.
        ProximityRequest* live = FindQuery(GroupQueries, query.Callback, query.Radius, false);
        if (!live) continue;
        hits_.clear();
        seenMembers_.clear();
        // The groups are narrowed along x alone: an actor at x 10 with radius 3 asks for 7 to 13.
        // The real distance is tested below.
        for (const ObjectGroups::Member& member :
             groups->CollectMembers(*query.identities, position.x - query.Radius, position.x + query.Radius)) {
            if (!member) continue;
            // Nothing below destroys objects: the member is reached once, without a hold per call.
            ITagSource& source = *member;
            if (!source.IsAlive()) continue;
            const Ref<engine::Transform> transform = source.GetTransform();
            // A member of two queried groups is listed once.
            if (!transform || transform == self || std::find(seenMembers_.begin(), seenMembers_.end(), transform) !=
                                                        seenMembers_.end())
                continue;
            seenMembers_.push_back(transform);
            // A member with no live collider keeps this maximum and so fails an ordinary radius
            // test.
            float nearest = std::numeric_limits<float>::max();
            for (const Ref<engine::Collider>& collider : source.GetColliders())
                if (collider) nearest = std::min(nearest, collider->bounds().SqrDistance(position));
            if (nearest > query.RadiusSq) continue;
            hits_.push_back({nearest, transform, &ObjectTags::GetTagSet(transform->gameObject())});
        }
        engine::ArraySort(std::span<NearObject>(hits_), CompareDistance);
        Deliver(GroupQueries, query, hits_, false);
    }
}

void ProximitySensor::OnCreated() {
    // The upper bound is exclusive, hence the + 1. An Interval of 1 gives Phase 1, a scan on each
    // step.
    Phase = engine::Random::Range(1, Interval + 1);
    ActorModule::OnCreated();
    // Held weakly: the process-wide bus outlives the actor, and a dead sensor is skipped and pruned.
    const auto self = std::static_pointer_cast<ProximitySensor>(shared_from_this());
    GameEvents::Bus().Subscribe<ObjectEventArgs>(
        GameEvents::kObjectHandled,
        engine::EventHandler<ObjectEventArgs>::Bind<&ProximitySensor::OnObjectAppeared>(std::weak_ptr(self)), true);
}

void ProximitySensor::OnStart() {
    ActorModule::OnStart();
    // Picks up queries that were added while the actor could not run a coroutine.
    if (QueryCount() >= 1) EnsureScanning();
}

void ProximitySensor::OnStop() {
    ActorModule::OnStop();
    // The actor's routines end when it is disabled; the next start begins a new scan.
    ScanRunning = false;
}

void ProximitySensor::OnObjectAppeared(const engine::Box&, const std::shared_ptr<ObjectEventArgs>& args) {
    if (!args || !args->Target().Is<engine::GameObject>() || !Actor) return;
    const auto target = args->Target().As<Ref<engine::GameObject>>();
    // Objects without a rigidbody never force a scan; they wait for the regular one.
    if (!target || !target->GetComponent<engine::Rigidbody>()) return;
    const float sqrDistance = (target->transform()->position() - Actor->transform()->position()).sqrMagnitude();
    const TagSet& tags = ObjectTags::GetTagSet(target);
    for (const ProximityRequest& query : TagQueries) {
        if (query.RadiusSq < sqrDistance || !HoldsAny(tags, *query.identities)) continue;
        // One matching query is enough, as the flag brings on a full scan. Nothing is scanned
        // inside the event itself.
        Dirty = true;
        return;
    }
}

std::vector<Ref<engine::Collider>> ProximitySensor::FindInRadius(const Predicate& predicate, float radius) {
    std::vector<Ref<engine::Collider>> found;
    const Ref<engine::GameObject> self = Actor->gameObject();
    // Uses a list of its own instead of colliders_, so a callback may search without disturbing a
    // running scan.
    for (const Ref<engine::Collider>& collider :
         engine::Physics::OverlapSphere(Actor->transform()->position(), radius, LayerFilter->GetSensingMask(),
                                        engine::QueryTriggerInteraction::Collide)) {
        const Ref<engine::GameObject> body = PhysicsUtil::GetBodyObject(collider);
        if (body == self) continue;
        const Ref<PhysicsObject> physics = body->GetComponent<PhysicsObject>();
        if (physics && (!predicate || predicate(physics))) found.push_back(collider);
    }
    return found;
}

Ref<engine::GameObject> ProximitySensor::FindNearest(const Predicate& predicate, float radius) {
    const Vector3 position = Actor->transform()->position();
    float nearest = std::numeric_limits<float>::max();
    Ref<engine::Collider> best;
    for (const Ref<engine::Collider>& collider : FindInRadius(predicate, radius)) {
        const float sqrDistance = (collider->transform()->position() - position).sqrMagnitude();
        // The strict comparison keeps the first of several equally near colliders.
        if (sqrDistance < nearest) {
            nearest = sqrDistance;
            best = collider;
        }
    }
    return best ? PhysicsUtil::GetBodyObject(best) : Ref<engine::GameObject>();
}

Ref<engine::GameObject> ProximitySensor::FindNearestWithTag(const std::string& tag, float radius) {
    if (tag.empty()) return {};
    return FindNearestWithTags({tag}, radius);
}

Ref<engine::GameObject> ProximitySensor::FindNearestWithTags(const std::vector<std::string>& tags, float radius) {
    if (tags.empty()) return {};
    // Capturing tags by reference holds because the predicate is used only until FindNearest
    // returns.
    return FindNearest([&tags](const Ref<PhysicsObject>& physics) { return ObjectTags::HasAnyTag(physics->gameObject(), tags); },
                       radius);
}

} // namespace skarvel

// The query lists and Results are not registered as fields, only the settings and the scan's plain
// state.
ENGINE_REGISTRATION {
    using skarvel::ProximitySensor;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<ProximitySensor>("skarvel.ProximitySensor")
        .Base<skarvel::ActorModule>()
        .Constructor<>()
        .Field("LayerFilter", &ProximitySensor::LayerFilter, inject)
        .Field("Interval", &ProximitySensor::Interval)
        .Field("Phase", &ProximitySensor::Phase)
        .Field("Dirty", &ProximitySensor::Dirty)
        .Field("ScanRunning", &ProximitySensor::ScanRunning)
        .Field("MaxRadius", &ProximitySensor::MaxRadius);
}
