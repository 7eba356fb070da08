#pragma once
// The actor's attachment slots, each bound to one body part. An attached object hangs on
// its part as itself or, by default, as a stripped copy while the real object waits hidden
// and inactive under a shared holder; on release the real object returns to the world at
// the carried pose. Every place and release is announced on the actor's event bus.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "actions/attachment/AttachmentEntry.h"
#include "actions/effects/AttachSlot.h"
#include "actions/parts/BodyPart.h"
#include "actors/events/AttachmentEventArgs.h"
#include "actors/modules/ActorModule.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/Type.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class BodyPartModule;
class TargetAwareness;

class AttachmentModule : public ActorModule {
public:
    /// Slot -> body part; a slot that is no key here cannot be used.
    static const engine::Dictionary<int32_t, BodyPart>& SlotParts();
    /// The members of AttachSlot, ascending.
    static constexpr std::array<AttachSlot, 6> Slots = {AttachSlot::One,  AttachSlot::Two,  AttachSlot::Three,
                                                        AttachSlot::Four, AttachSlot::Five, AttachSlot::Six};
    /// What a carried copy may keep; the first is Transform.
    static const std::array<engine::Type, 7>& KeepTypes();
    /// What a carried copy always loses, even when it derives from a kept kind; the first is PhysicsObject.
    static const std::array<engine::Type, 3>& RemoveTypes();

    std::shared_ptr<EventChannel<AttachmentEventArgs>> Attached;
    std::shared_ptr<EventChannel<AttachmentEventArgs>> Released;
    /// Where objects whose copy is carried wait; shared by a scene's actors.
    engine::Ref<engine::Transform> Holder;
    /// Injected.
    std::shared_ptr<BodyPartModule> BodyParts;
    std::shared_ptr<TargetAwareness> Awareness;
    engine::Dictionary<int32_t, std::shared_ptr<AttachmentEntry>> Entries;

    void OnCreated() override;
    /// Destroys what the slots hold (and the copies) and forgets the entries, silently.
    void OnStop() override;

    /// The value when it is a member of AttachSlot; else an error naming it, and slot 1.
    int32_t ToSlot(int32_t value) const;
    bool IsSlotFree(int32_t slot) const;
    bool IsAttached(int32_t slot) const;
    bool IsDetached(int32_t slot) const;
    /// The number of entries not detached.
    int32_t HasAny() const;
    /// Null for an empty or detached slot.
    engine::Ref<engine::GameObject> GetObject(int32_t slot) const;
    engine::Ref<engine::GameObject> GetProxy(int32_t slot) const;
    bool IsHolding(const engine::Ref<engine::GameObject>& object) const;
    /// The object lives and is active, the slot is free and the object is within range of the actor.
    bool IsWithinReach(const engine::Ref<engine::GameObject>& object, int32_t slot, float range) const;
    /// Whether the slot may take (or already holds) the object; logs why not.
    bool CanAttach(int32_t slot, const engine::Ref<engine::GameObject>& object) const;
    // The module's own Attach(actor) stays callable beside the slot form below.
    using ActorModule::Attach;
    /// Makes the proxy, hides the object and registers a pending entry; the proxy, or null when refused.
    engine::Ref<engine::GameObject> Attach(int32_t slot, const engine::Ref<engine::GameObject>& object, bool pending);
    /// Hangs the proxy on the slot's part, starts following and raises Attached.
    void Place(int32_t slot, const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::GameObject>& proxy,
               const engine::Vector3& offset);
    /// Ends a pending attach.
    void Confirm(int32_t slot, const engine::Ref<engine::GameObject>& object);
    /// Takes an attached entry off the body onto the actor; the proxy, or null.
    engine::Ref<engine::GameObject> Detach(int32_t slot);
    /// Removes the entry and puts the object back into the world; the object, or null.
    engine::Ref<engine::GameObject> Release(int32_t slot);
    /// Releases every slot that has an entry, in the order of a copy of the slot keys.
    void ReleaseAll();
    static bool IsInPlace(const std::shared_ptr<AttachmentEntry>& entry, const engine::Ref<engine::Transform>& part);

private:
    std::shared_ptr<AttachmentEntry> Find(int32_t slot) const;
    engine::Ref<engine::Transform> PartOf(int32_t slot, bool logMissing) const;
    engine::Ref<engine::GameObject> StrippedCopy(const engine::Ref<engine::GameObject>& object) const;
    void Orient(const engine::Ref<engine::Transform>& proxy, const engine::Vector3& offset) const;
    engine::Routine FollowRoutine(int32_t slot, std::shared_ptr<AttachmentEntry> entry);
    void CheckPosition(const engine::Ref<engine::Transform>& transform, const char* point) const;
    engine::Box Context() const;
};

} // namespace skarvel
