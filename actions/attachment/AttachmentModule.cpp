/*
 * Keeps what an actor holds in its numbered slots, with Entries, keyed by slot, as the shared
 * state. Attach chooses what is shown on the body and records a pending entry; Place hangs that
 * proxy on the body part, starts FollowRoutine and fires Attached. Detach takes the pair off the
 * part but keeps the slot occupied, and Release drops the entry, gives the original back to the
 * world and fires Released. FollowRoutine watches a placed entry and calls Release itself when the
 * proxy is gone or hangs elsewhere.
 */
#include "actions/attachment/AttachmentModule.h"

#include <cmath>
#include <string>

#include "actions/ActionTexts.h"
#include "actions/CommandWords.h"
#include "actions/attachment/SlotMarker.h"
#include "actions/parts/BodyPartModule.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "bodies/platforms/PassThroughPlatform.h"
#include "core/log/Log.h"
#include "core/objects/GameObjectUtil.h"
#include "core/objects/ObjectRoots.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "framework/groups/TaggedObject.h"
#include "framework/objects/KeyObjects.h"
#include "framework/particles/ParticleUtility.h"
#include "framework/physics/PhysicsObject.h"

namespace skarvel {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Type;
using engine::Vector3;

namespace {

bool HasNaN(const Vector3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

// The type itself, or a registered type that derives from it.
bool IsOf(Type actual, const engine::TypeInfo* info, Type type) {
    // Equal types match even when unregistered; a derived type matches only if TypeInfo knows both
    // types.
    if (actual == type) return true;
    const engine::TypeInfo* other = engine::TypeInfo::Find(type);
    return info && other && info->IsAssignableTo(*other);
}

} // namespace

// CanAttach refuses a slot that is missing here and PartOf finds no transform for it, so a new
// slot needs an entry in this table.
const engine::Dictionary<int32_t, BodyPart>& AttachmentModule::SlotParts() {
    static const engine::Dictionary<int32_t, BodyPart> parts = {
        {1, BodyPart::Pelvis}, {2, BodyPart::HandRight}, {3, BodyPart::FootLeft},
        {4, BodyPart::HandLeft}, {5, BodyPart::Tail},    {6, BodyPart::Carry}};
    return parts;
}

// What shows the object (and moves its look), and its marker. Nothing here joins physics,
// object groups or indexes.
const std::array<Type, 7>& AttachmentModule::KeepTypes() {
    static const std::array<Type, 7> types = {
        Type::Of<Transform>(),      Type::Of<engine::MeshFilter>(),             Type::Of<engine::MeshRenderer>(),
        Type::Of<engine::ParticleSystem>(), Type::Of<engine::ParticleSystemRenderer>(), Type::Of<engine::Animation>(),
        Type::Of<SlotMarker>()};
    return types;
}

// StrippedCopy tests this list after KeepTypes, so a component that matches both is removed.
const std::array<Type, 3>& AttachmentModule::RemoveTypes() {
    static const std::array<Type, 3> types = {Type::Of<PhysicsObject>(), Type::Of<PassThroughPlatform>(),
                                              Type::Of<TaggedObject>()};
    return types;
}

// Needs a module already owned by a shared_ptr, so it cannot be used in the constructor. The cast
// drops const because const methods log too.
engine::Box AttachmentModule::Context() const { return engine::Box(std::const_pointer_cast<ActorModule>(shared_from_this())); }

// The holder is looked up by name among the scene root's direct children and created only when
// none is found, so several modules share one.
void AttachmentModule::OnCreated() {
    ActorModule::OnCreated();
    const auto root = ObjectRoots::SceneRoot();
    if (root) {
        const auto rootTransform = root->transform();
        for (int32_t i = 0; i < rootTransform->childCount(); ++i) {
            const auto child = rootTransform->GetChild(i);
            if (child->name() == CommandWords::AttachmentHolder) {
                Holder = child;
                break;
            }
        }
        if (!Holder) {
            const auto holder = GameObject::Create(CommandWords::AttachmentHolder);
            holder->transform()->SetParent(rootTransform, false);
            Holder = holder->transform();
        }
    }
    if (Events) {
        Attached = Events->GetEvent<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectAttached));
        Released = Events->GetEvent<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectReleased));
    }
}

// Carried objects go with the actor; the slots are free again for its next start.
void AttachmentModule::OnStop() {
    ActorModule::OnStop();
    // Working on a copy lets Entries be empty before anything is destroyed, so a FollowRoutine
    // that wakes later finds its entry gone and ends. No Released event is sent here.
    const auto entries = Entries;
    Entries.Clear();
    for (const auto& [slot, entry] : entries) {
        if (entry->Proxy && entry->Proxy != entry->Object) engine::Object::Destroy(entry->Proxy);
        if (entry->Object) engine::Object::Destroy(entry->Object);
    }
}

// A value that Slots lacks is logged and becomes 1, so the caller gets a slot number in either
// case.
int32_t AttachmentModule::ToSlot(int32_t value) const {
    for (const AttachSlot slot : Slots)
        if (static_cast<int32_t>(slot) == value) return value;
    LOG_ERROR(Context(), ActionTexts::SlotUnknown, value);
    return 1;
}

std::shared_ptr<AttachmentEntry> AttachmentModule::Find(int32_t slot) const {
    std::shared_ptr<AttachmentEntry> entry;
    Entries.TryGetValue(slot, entry);
    return entry;
}

// Free means no entry at all. A detached slot keeps its entry, so it is not free, yet HasAny does
// not count it.
bool AttachmentModule::IsSlotFree(int32_t slot) const { return !Find(slot); }

bool AttachmentModule::IsAttached(int32_t slot) const {
    const auto entry = Find(slot);
    return entry && entry->State == AttachmentEntry::kAttached;
}

bool AttachmentModule::IsDetached(int32_t slot) const {
    const auto entry = Find(slot);
    return entry && entry->State == AttachmentEntry::kDetached;
}

int32_t AttachmentModule::HasAny() const {
    int32_t count = 0;
    for (const auto& [slot, entry] : Entries)
        if (entry->State != AttachmentEntry::kDetached) ++count;
    return count;
}

Ref<GameObject> AttachmentModule::GetObject(int32_t slot) const {
    const auto entry = Find(slot);
    return entry && entry->State != AttachmentEntry::kDetached ? entry->Object : Ref<GameObject>();
}

Ref<GameObject> AttachmentModule::GetProxy(int32_t slot) const {
    const auto entry = Find(slot);
    return entry && entry->State != AttachmentEntry::kDetached ? entry->Proxy : Ref<GameObject>();
}

bool AttachmentModule::IsHolding(const Ref<GameObject>& object) const {
    if (!object) return false;
    for (const auto& [slot, entry] : Entries)
        if (entry->State != AttachmentEntry::kDetached && (entry->Object == object || entry->Proxy == object))
            return true;
    return false;
}

// Compares squares to avoid a root: at distance 1.5 with range 2, 2.25 is at most 4. An object
// exactly at the range is within reach.
bool AttachmentModule::IsWithinReach(const Ref<GameObject>& object, int32_t slot, float range) const {
    return object && object->activeInHierarchy() && IsSlotFree(slot) && Actor &&
           (Actor->transform()->position() - object->transform()->position()).sqrMagnitude() <= range * range;
}

// An empty part skips the parent test and leaves the check that both objects still exist;
// CanAttach uses it this way.
bool AttachmentModule::IsInPlace(const std::shared_ptr<AttachmentEntry>& entry, const Ref<Transform>& part) {
    if (!entry || !entry->Object || !entry->Proxy) return false;
    if (!part) return true;
    return entry->Proxy->transform()->parent() == part;
}

// Attach passes no object, so an entry with a live object blocks the slot even for that same
// object. Place and Confirm pass theirs, which lets the entry made by Attach through, provided its
// object and proxy both still exist.
bool AttachmentModule::CanAttach(int32_t slot, const Ref<GameObject>& object) const {
    const auto entry = Find(slot);
    if (entry && entry->Object != object) {
        LOG_ERROR(Context(), ActionTexts::SlotHoldsOther, slot);
        return false;
    }
    if (!SlotParts().ContainsKey(slot)) {
        LOG_ERROR(Context(), ActionTexts::SlotWithoutPart, slot);
        return false;
    }
    if (!entry) return true;
    if (IsInPlace(entry, {})) return true;
    LOG_ERROR(Context(), ActionTexts::SlotBroken, slot);
    return false;
}

Ref<Transform> AttachmentModule::PartOf(int32_t slot, bool logMissing) const {
    BodyPart part;
    if (!BodyParts || !SlotParts().TryGetValue(slot, part)) return {};
    return BodyParts->GetPart(static_cast<int32_t>(part), logMissing);
}

// Joints go first: they depend on the bodies that the second pass removes.
Ref<GameObject> AttachmentModule::StrippedCopy(const Ref<GameObject>& object) const {
    const auto copy = engine::Object::Instantiate(object);
    for (const auto& joint : copy->GetComponentsInChildren<engine::Joint>(true)) engine::Object::DestroyImmediate(joint);
    for (const auto& component : copy->GetComponentsInChildren<engine::Component>(true)) {
        if (!component) continue;
        const Type actual = Type::OfDynamic(*component);
        const engine::TypeInfo* info = engine::TypeInfo::Find(actual);
        // A component goes unless a keep type matches it, and a remove type overrules that. A
        // MeshRenderer stays; a Rigidbody matches neither list and is destroyed.
        bool remove = true;
        for (const Type keep : KeepTypes())
            if (IsOf(actual, info, keep)) remove = false;
        for (const Type drop : RemoveTypes())
            if (IsOf(actual, info, drop)) remove = true;
        if (remove) engine::Object::DestroyImmediate(component);
    }
    // The copy's local scale takes the original's world scale, so scaled parents still count: 2
    // under a parent of 1.5 gives 3.
    copy->transform()->set_localScale(object->transform()->lossyScale());
    return copy;
}

// Only prepares the slot; the returned proxy still has to go through Place to get onto the body.
// An empty result means there was no object or CanAttach refused the slot.
Ref<GameObject> AttachmentModule::Attach(int32_t slot, const Ref<GameObject>& object, bool pending) {
    if (!object || !CanAttach(slot, {})) return {};
    const auto physics = object->GetComponent<PhysicsObject>();
    if (!physics) LOG_WARN(Context(), ActionTexts::AttachWithoutPhysicsObject, object->name());
    const int32_t mode = physics ? physics->CarryMode : 0;
    Ref<GameObject> proxy;
    // Mode 2 carries the object itself, mode 1 the prefab if there is one. Everything else,
    // including mode 1 without a prefab, gets a stripped copy.
    if (mode == 2) proxy = object;
    else if (mode == 1 && physics->CarryPrefab) proxy = engine::Object::Instantiate(physics->CarryPrefab);
    else proxy = StrippedCopy(object);

    // The proxy now stands in for the object, so it takes over position, particles and focus. The
    // original's speed is cleared because Release will activate it again.
    if (proxy != object) {
        proxy->transform()->set_position(object->transform()->position());
        ParticleUtility::CopyParticles(object, proxy);
        if (const auto body = object->GetComponent<engine::Rigidbody>(); body && !body->isKinematic())
            body->set_velocity(Vector3::zero());
        object->SetActive(false);
        if (KeyObjects::GetFocus() == object) KeyObjects::SetFocus(proxy);
    }
    if (Awareness && Awareness->Target() == object) Awareness->SetTarget({});
    auto entry = std::make_shared<AttachmentEntry>();
    entry->Object = object;
    entry->Proxy = proxy;
    entry->State = AttachmentEntry::kPending;
    entry->Pending = pending;
    Entries.Set(slot, std::move(entry));
    return proxy;
}

// Turns and shifts the proxy so that its anchor child ends up at the offset in the parent's space.
// Without an anchor the proxy's own origin goes there.
void AttachmentModule::Orient(const Ref<Transform>& proxy, const Vector3& offset) const {
    const auto anchor = GameObjectUtil::FindChild(proxy, std::string(CommandWords::AttachmentAnchor), false);
    if (!anchor) {
        proxy->set_localPosition(offset);
        return;
    }
    const auto marker = anchor->GetComponent<SlotMarker>();
    const Vector3 steps = marker ? marker->StepAngles : Vector3::zero();
    const Vector3 spread = marker ? marker->RandomAngles : Vector3::zero();
    if (!marker || marker->AlignRotation) {
        // Walking from the anchor up to the proxy builds the inverse of their combined rotation,
        // so the anchor is unrotated relative to the parent before the random turns. An anchor
        // turned by 90 degrees turns the proxy by -90.
        Quaternion q = Quaternion::identity();
        for (Ref<Transform> t = anchor; t && t != proxy; t = t->parent()) q = q * Quaternion::Inverse(t->localRotation());
        proxy->set_localRotation(q);
    }
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    const float stepOf[3] = {steps.x, steps.y, steps.z};
    for (int i = 0; i < 3; ++i) {
        const float s = stepOf[i];
        if (s == 0.0f) continue;
        // Whole steps in a full turn: 90 gives 4, 100 gives 3. A step above 360 or below 0 gives n
        // under 1, so k is 0 and nothing turns.
        const int32_t n = engine::Mathf::FloorToInt(360.0f / s);
        const int32_t k = n < 1 ? 0 : engine::Random::Range(0, n);
        proxy->set_localRotation(proxy->localRotation() * Quaternion::Euler(axes[i] * (s * static_cast<float>(k))));
    }
    if (spread != Vector3::zero())
        proxy->set_localRotation(proxy->localRotation() * Quaternion::Euler(spread.x * engine::Random::Range(-1.0f, 1.0f),
                                                                            spread.y * engine::Random::Range(-1.0f, 1.0f),
                                                                            spread.z * engine::Random::Range(-1.0f, 1.0f)));
    // Without the part the proxy has no parent, and the anchor rule works in world space.
    const auto parent = proxy->parent();
    // Measured after all turns, because turning the proxy moves the anchor. With a zero offset and
    // the anchor at (0.2, 0.1, 0), the proxy moves by (-0.2, -0.1, 0).
    const Vector3 anchorInParent = parent ? parent->InverseTransformPoint(anchor->position()) : anchor->position();
    proxy->set_localPosition(proxy->localPosition() + offset - anchorInParent);
}

// Also works without Attach: a free slot gets a new entry, which is not pending and so becomes
// attached at once.
void AttachmentModule::Place(int32_t slot, const Ref<GameObject>& object, const Ref<GameObject>& proxy,
                             const Vector3& offset) {
    if (!CanAttach(slot, object) || !proxy) return;
    auto entry = Find(slot);
    if (!entry) {
        entry = std::make_shared<AttachmentEntry>();
        Entries.Set(slot, entry);
    }
    entry->Object = object;
    entry->Proxy = proxy;
    if (!entry->Pending) entry->State = AttachmentEntry::kAttached;
    const auto proxyTransform = proxy->transform();
    proxyTransform->SetParent(PartOf(slot, true), false);
    proxyTransform->set_localPosition(Vector3::zero());
    Orient(proxyTransform, offset);
    if (proxy != object && object) object->transform()->SetParent(Holder, true);
    if (Actor) Actor->StartCoroutine(FollowRoutine(slot, entry));
    // Fires even for an entry that still waits for Confirm, so listeners can meet a slot in the
    // pending state.
    if (Attached) Attached->Invoke(Context(), std::make_shared<AttachmentEventArgs>(object, slot));
}

void AttachmentModule::Confirm(int32_t slot, const Ref<GameObject>& object) {
    if (!CanAttach(slot, object)) return;
    const auto entry = Find(slot);
    if (!entry) return;
    entry->Pending = false;
    if (entry->State == AttachmentEntry::kPending) entry->State = AttachmentEntry::kAttached;
}

engine::Routine AttachmentModule::FollowRoutine(int32_t slot, std::shared_ptr<AttachmentEntry> entry) {
    const auto part = PartOf(slot, true);
    for (;;) {
        // Compares the entry itself, not just the slot: if the slot was released and filled again,
        // the old routine ends without touching the new object.
        if (Find(slot) != entry) co_return;
        // A detached proxy hangs on the actor rather than the part, which would otherwise count as
        // lost.
        if (entry->State != AttachmentEntry::kDetached) {
            if (IsInPlace(entry, part)) {
                // The inactive original follows its copy, so its position stays that of the
                // carried thing.
                if (entry->Proxy != entry->Object)
                    entry->Object->transform()->set_position(entry->Proxy->transform()->position());
            } else {
                Release(slot);
                co_return;
            }
        }
        co_yield engine::Box();
    }
}

// Only logs and lets the caller go on; checks before and after a step show which one brought in
// the bad value.
void AttachmentModule::CheckPosition(const Ref<Transform>& transform, const char* point) const {
    if (transform && HasNaN(transform->localPosition())) LOG_ERROR(Context(), point, transform->name());
}

// A pending entry is refused like an empty slot. The entry stays in Entries, so Release must
// follow to free the slot and restore the object.
Ref<GameObject> AttachmentModule::Detach(int32_t slot) {
    const auto entry = Find(slot);
    if (!entry || entry->State != AttachmentEntry::kAttached) {
        LOG_ERROR(Context(), ActionTexts::SlotNotAttached, slot);
        return {};
    }
    // Has to be set by the time FollowRoutine runs again, as it releases an entry that is off its
    // part in another state.
    entry->State = AttachmentEntry::kDetached;
    const auto actorTransform = Actor ? Actor->transform() : Ref<Transform>();
    if (entry->Object) {
        CheckPosition(entry->Object->transform(), ActionTexts::NaNDetach);
        entry->Object->transform()->SetParent(actorTransform, true);
        CheckPosition(entry->Object->transform(), ActionTexts::NaNDetach);
    }
    if (!entry->Proxy) return {};
    if (entry->Proxy != entry->Object) {
        CheckPosition(entry->Proxy->transform(), ActionTexts::NaNDetach);
        entry->Proxy->transform()->SetParent(actorTransform, true);
        CheckPosition(entry->Proxy->transform(), ActionTexts::NaNDetach);
    }
    return entry->Proxy;
}

Ref<GameObject> AttachmentModule::Release(int32_t slot) {
    const auto entry = Find(slot);
    if (!entry) {
        LOG_ERROR(Context(), ActionTexts::SlotEmpty, slot);
        return {};
    }
    // Removed first, so the slot is already free when the message and the event below go out; the
    // local pointer keeps the entry's data alive.
    Entries.Remove(slot);
    const auto object = entry->Object;
    const auto proxy = entry->Proxy;
    const bool copy = proxy && proxy != object;
    if (object) {
        const auto transform = object->transform();
        CheckPosition(transform, ActionTexts::NaNReleaseObject);
        if (copy) {
            CheckPosition(proxy->transform(), ActionTexts::NaNReleaseProxy);
            transform->set_position(proxy->transform()->position());
            transform->set_rotation(proxy->transform()->rotation());
            // Puts the object back on the plane z = 0: a copy at (3, 1, 0.4) leaves it at (3, 1,
            // 0). An object carried without a copy keeps its z.
            Vector3 position = transform->position();
            position.z = 0.0f;
            transform->set_position(position);
            CheckPosition(transform, ActionTexts::NaNReleasePose);
        }
        object->SetActive(true);
        transform->SetParent({}, true);
        CheckPosition(transform, ActionTexts::NaNReleaseUnparented);
        if (const auto body = object->GetComponent<engine::Rigidbody>()) body->set_isKinematic(false);
        // A jointed object placed in a hand keeps no joint to the hand.
        for (const auto& joint : object->GetComponents<engine::Joint>()) engine::Object::DestroyImmediate(joint);
        if (const auto physics = object->GetComponent<PhysicsObject>(); physics && !physics->enabled())
            physics->set_enabled(true);
    }
    if (copy) {
        if (object) ParticleUtility::CopyParticles(proxy, object);
        if (KeyObjects::GetFocus() == proxy) KeyObjects::SetFocus(object);
        // Takes the copy off the body at once, even if Destroy takes effect later.
        proxy->transform()->SetParent({}, true);
        engine::Object::Destroy(proxy);
    }
    if (object)
        object->SendMessage(CommandWords::ReleasedMessage, engine::Box(Actor ? Actor->gameObject() : Ref<GameObject>()),
                            engine::SendMessageOptions::DontRequireReceiver);
    // Fires with an empty object when the original is gone, so listeners still learn that the slot
    // is free.
    if (Released) Released->Invoke(Context(), std::make_shared<AttachmentEventArgs>(object, slot));
    return object;
}

void AttachmentModule::ReleaseAll() {
    // Release removes from Entries, so the slots are collected first to avoid looping over a
    // changing dictionary.
    std::vector<int32_t> slots;
    for (const auto& [slot, entry] : Entries) slots.push_back(slot);
    for (const int32_t slot : slots) Release(slot);
}

} // namespace skarvel

// SlotMarker is registered here too; its three fields are the ones Orient reads from the anchor.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<AttachmentModule>("skarvel.AttachmentModule")
        .Base<ActorModule>()
        .Field("BodyParts", &AttachmentModule::BodyParts, inject)
        .Field("Awareness", &AttachmentModule::Awareness, inject)
        .Constructor<>();
    engine::Registration::Class<SlotMarker>("skarvel.SlotMarker")
        .Base<engine::MonoBehaviour>()
        .Field("AlignRotation", &SlotMarker::AlignRotation)
        .Field("StepAngles", &SlotMarker::StepAngles)
        .Field("RandomAngles", &SlotMarker::RandomAngles);
}
