/*
 * Ties a scene object's tag text and colliders to its membership in the object groups. Enabling
 * gathers the colliders, derives the radius from them and joins; disabling leaves again. The
 * collider list is cached and checked for destroyed entries on each read, and a tag change leaves
 * the old groups before joining the new ones.
 */
#include "framework/groups/TaggedObject.h"

#include <algorithm>

#include "core/physics/PhysicsUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/groups/ObjectGroups.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Collider;
using engine::Ref;

const std::vector<Ref<Collider>>& TaggedObject::EmptyColliders() {
    static const std::vector<Ref<Collider>> empty;
    return empty;
}

void TaggedObject::SetTag(const std::string& text) {
    // The comparison is exact, so a change of letter case alone still goes through the whole move.
    if (text == Tag) return;
    Ref<ITagSource> self(this);
    // Leaving reads the cached set, so it still holds the old tags.
    ObjectGroups::Instance()->Leave(self);
    Tag = text;
    // Must come between the new text and Join, which would otherwise read the old cached set and
    // put the object back into its former groups.
    ObjectTags::Invalidate(gameObject());
    ObjectGroups::Instance()->Join(self);
}

bool TaggedObject::IsAlive() const { return engine::Object::IsAlive(); }

std::vector<std::string> TaggedObject::GetTags() const {
    if (Tag.empty()) return {};
    return ObjectTags::SplitTags(Tag);
}

const std::vector<Ref<Collider>>& TaggedObject::GetColliders() {
    if (!gameObject()->activeInHierarchy()) return EmptyColliders();
    // An empty cached list passes this test too, so an object that had no colliders is not
    // searched again until InvalidateColliders or RefreshColliders is called.
    if (colliders_ && std::all_of(colliders_->begin(), colliders_->end(), [](const auto& c) { return static_cast<bool>(c); }))
        return *colliders_;
    // An override has to leave the list set, for instance through SetColliders, because it is
    // dereferenced right after.
    RefreshColliders();
    return *colliders_;
}

engine::Vector3 TaggedObject::Position() const { return OwnerUnchecked()->TransformUnchecked().position(); }

void TaggedObject::RefreshColliders() {
    if (auto body = GetComponent<engine::Rigidbody>()) {
        colliders_ = PhysicsUtil::GetColliders(body);
    } else if (auto collider = GetComponent<Collider>()) {
        colliders_ = std::vector<Ref<Collider>>{collider};
    } else {
        colliders_ = EmptyColliders();
    }
}

// Bounds reaching from -1 to 1 and from 3 to 5 in x combine to -1 to 5, a half-extent of 3; the
// largest of the three axes becomes the radius. It overwrites a value given through set_Radius,
// and without colliders it stays 0.
bool TaggedObject::ComputeRadius() {
    radius_ = 0.0f;
    RefreshColliders();
    if (colliders_->empty()) return false;
    engine::Bounds bounds = colliders_->front()->bounds();
    for (size_t i = 1; i < colliders_->size(); ++i) bounds.Encapsulate((*colliders_)[i]->bounds());
    const engine::Vector3 extents = bounds.extents();
    radius_ = std::max({extents.x, extents.y, extents.z});
    return true;
}

void TaggedObject::OnEnable() {
    // The radius has to be known before joining, since the index picks the buckets from it. An
    // object without colliders does not join here.
    if (ComputeRadius()) ObjectGroups::Instance()->Join(Ref<ITagSource>(this));
}

void TaggedObject::OnDisable() {
    // Uses only an existing instance, so disabling objects while a scene closes does not create a
    // new service.
    if (auto groups = ObjectGroups::InstanceIfExists()) groups->Leave(Ref<ITagSource>(this));
}

} // namespace skarvel

// Only Tag is registered as a field; colliders and radius are worked out again on enabling.
ENGINE_REGISTRATION {
    using skarvel::TaggedObject;
    engine::Registration::Class<TaggedObject>("skarvel.TaggedObject")
        .Base<engine::Object>()
        .Base<skarvel::ITagSource>()
        .Field("Tag", &TaggedObject::Tag);
}
