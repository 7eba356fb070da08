/*
 * Answers two questions for the contact trackers: which platforms lie in an x range, and on which
 * side of one a point is. Platforms enter a shared static index when enabled and leave it when
 * disabled. Query refreshes that index before the first lookup of a physics step, and GetSide
 * settles the side by bounds and then by rays. A chain differs only in where its colliders come
 * from and in choosing one of them for the side test.
 */
#include "bodies/platforms/PassThroughPlatform.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/physics/CollisionIgnore.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/groups/ObjectGroups.h"

namespace skarvel {

using engine::Collider;
using engine::Ref;

namespace {
struct PlatformIndex {
    AxisIndex<Ref<PassThroughPlatform>> index{ObjectGroups::BucketSize};
    std::optional<float> refreshedAt;
};
// Created on first use and cleared by the registered reset. OnDisable tests it first, so a
// platform disabled after a reset does not create a new index.
std::optional<PlatformIndex> platforms;
[[maybe_unused]] const bool platformsReset = engine::StaticState::Register(
    "PassThroughPlatform.index", [] { platforms.reset(); }, [] { return !platforms.has_value(); });

PlatformIndex& Platforms() {
    if (!platforms) platforms.emplace();
    return *platforms;
}

bool Usable(const Ref<Collider>& collider) {
    return collider && collider->enabled() && collider->gameObject()->activeInHierarchy();
}
} // namespace

Ref<PassThroughPlatform> PassThroughPlatform::Find(const Ref<engine::GameObject>& object) {
    if (!object) return {};
    if (auto own = object->GetComponent<PassThroughPlatform>()) return own;
    const auto parent = object->transform()->parent();
    // Looks one level up and no further. That is enough for a chain, whose colliders sit on its
    // direct children.
    return parent ? parent->GetComponent<PassThroughPlatform>() : Ref<PassThroughPlatform>();
}

std::vector<Ref<PassThroughPlatform>> PassThroughPlatform::Query(float minX, float maxX) {
    auto& state = Platforms();
    const float now = engine::Time::fixedTime();
    // An empty refreshedAt equals no time, so the first query refreshes even at time 0. Later
    // queries with the same fixedTime reuse the result.
    if (state.refreshedAt != now) {
        state.index.Refresh();
        state.refreshedAt = now;
    }
    return state.index.Query(minX, maxX);
}

int32_t PassThroughPlatform::Side(const Ref<Collider>& collider, float x, float y, float z) {
    // A missing collider counts as being above, which the tracker treats as solid.
    if (!collider) return 1;
    const auto bounds = collider->bounds();
    const float top = bounds.max().y, bottom = bounds.min().y;
    if (y > top) return 1;
    if (y < bottom) return -1;
    // A point beside the collider is measured at its nearest edge: with bounds from 0 to 4, an x
    // of 5 becomes 4.
    x = std::clamp(x, bounds.min().x, bounds.max().x);
    engine::RaycastHit hit;
    // Within the bounds the real shape decides. For bounds from 1 to 3 and y at 2, a ray goes down
    // from 3 for one unit: no hit means the surface is lower, so the point is above. The second
    // ray does the same from below, and hits on both mean inside.
    if (!collider->Raycast(engine::Ray({x, top, z}, engine::Vector3::down()), hit, top - y)) return 1;
    if (!collider->Raycast(engine::Ray({x, bottom, z}, engine::Vector3::up()), hit, y - bottom)) return -1;
    return 0;
}

int32_t PassThroughPlatform::GetSide(float x, float y, float z) { return Side(GetComponent<Collider>(), x, y, z); }

// An unusable collider is skipped when holding. The tracker repeats the call on each scan for
// platforms it still ignores, so a collider enabled later is picked up then.
void PassThroughPlatform::IgnoreWith(TaggedObject& other, bool ignore) {
    const auto& others = other.GetColliders();
    for (const auto& own : GetColliders()) {
        for (const auto& theirs : others) {
            // Held with this platform as the owner, so a pause someone else set survives. A hold
            // is always released, even of a collider switched off meanwhile, or it would stay.
            if (!ignore)
                CollisionIgnore::Release(this, own, theirs);
            else if (Usable(own) && Usable(theirs))
                CollisionIgnore::Hold(this, own, theirs);
        }
    }
}

bool PassThroughPlatform::Contains(const Ref<Collider>& collider) {
    const auto& colliders = GetColliders();
    return std::find(colliders.begin(), colliders.end(), collider) != colliders.end();
}

void PassThroughPlatform::OnEnable() {
    TaggedObject::OnEnable();
    Platforms().index.Add(Ref<PassThroughPlatform>(this));
}

void PassThroughPlatform::OnDisable() {
    TaggedObject::OnDisable();
    if (platforms) platforms->index.Remove(Ref<PassThroughPlatform>(this));
}

void PassThroughPlatformChain::RefreshColliders() {
    // The base runs first because SetColliders below then replaces the list with the children's
    // colliders, one for each direct child that has one.
    TaggedObject::RefreshColliders();
    std::vector<Ref<Collider>> children;
    for (int32_t i = 0; i < transform()->childCount(); ++i)
        if (auto collider = transform()->GetChild(i)->GetComponent<Collider>()) children.push_back(collider);
    // GetSide relies on this order for the two ends and for its walk. The stable sort keeps
    // children at the same x in child order.
    std::stable_sort(children.begin(), children.end(), [](const Ref<Collider>& a, const Ref<Collider>& b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    SetColliders(std::move(children));
}

int32_t PassThroughPlatformChain::GetSide(float x, float y, float z) {
    const auto& colliders = GetColliders();
    if (colliders.empty()) return 1;
    size_t pick = 0;
    if (x > colliders.back()->bounds().max().x) {
        pick = colliders.size() - 1;
    } else if (x >= colliders.front()->bounds().min().x) {
        // Distances fall and then rise along the sorted list, so the walk stops at the nearest
        // collider. With positions 0, 4 and 8 and x at 5, it steps to 4 (1 against 5) and stops,
        // as 8 is 3 away. A tie goes to the right.
        while (pick + 1 < colliders.size() &&
               std::abs(colliders[pick + 1]->transform()->position().x - x) <=
                   std::abs(colliders[pick]->transform()->position().x - x))
            ++pick;
    }
    return Side(colliders[pick], x, y, z);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<PassThroughPlatform>("skarvel.PassThroughPlatform")
        .Base<TaggedObject>()
        .Field("AllowDropThrough", &PassThroughPlatform::AllowDropThrough);
    engine::Registration::Class<PassThroughPlatformChain>("skarvel.PassThroughPlatformChain")
        .Base<PassThroughPlatform>();
}
