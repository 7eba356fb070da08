/*
 * Answers which object is the scene's primary and which its focus, through static calls backed by
 * one KeyObjects component. Get returns the stored object and has Refresh look it up by name when
 * it is absent; Set stores an object and raises the matching event on a change. Both roles share
 * this code through Slot. The events live outside the component, so handlers stay attached when
 * the instance is replaced.
 */
#include "framework/objects/KeyObjects.h"

#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

namespace {

struct Statics {
    Ref<KeyObjects> instance;
    engine::MulticastDelegate<void()> primaryChanged;
    engine::MulticastDelegate<void()> focusChanged;
};
Statics statics;
[[maybe_unused]] const bool staticsReset = engine::StaticState::Register(
    "KeyObjects", [] { statics = Statics(); },
    [] { return statics.instance.IsEmpty() && statics.primaryChanged.Count() == 0 && statics.focusChanged.Count() == 0; });

} // namespace

// The three pointers of a slot must belong to one role, since Set tells the roles apart by the
// object pointer alone.
const KeyObjects::Slot KeyObjects::kPrimary{&KeyObjects::PrimaryName, &KeyObjects::Primary, &KeyObjects::PrimaryFrame};
const KeyObjects::Slot KeyObjects::kFocus{&KeyObjects::FocusName, &KeyObjects::Focus, &KeyObjects::FocusFrame};

Ref<KeyObjects> KeyObjects::Instance() {
    if (statics.instance) return statics.instance;
    if (auto found = engine::Object::FindObjectOfType<KeyObjects>()) statics.instance = found;
    // A reference to a destroyed component tests false, so callers get an empty reference instead
    // of the stale one.
    return statics.instance ? statics.instance : Ref<KeyObjects>();
}

Ref<GameObject> KeyObjects::Get(const Slot& slot) {
    Ref<KeyObjects> instance = Instance();
    if (!instance) return {};
    if (!(instance.Get()->*slot.object)) instance->Refresh(slot);
    // Read again because Refresh stores its find in the component. It stays empty when this
    // frame's search is already spent.
    return instance.Get()->*slot.object;
}

void KeyObjects::Set(const Slot& slot, const Ref<GameObject>& object) {
    Ref<KeyObjects> instance = Instance();
    if (!instance) throw engine::InvalidOperationError("There is no KeyObjects in the scene to hold the object.");
    Ref<GameObject>& stored = instance.Get()->*slot.object;
    // Engine identity: a destroyed object counts as absent.
    const bool changed = (!stored || !object) ? static_cast<bool>(stored) != static_cast<bool>(object) : !(stored == object);
    // Stored before the event, so a handler that calls Get sees the new object.
    stored = object;
    if (changed) (slot.object == kPrimary.object ? statics.primaryChanged : statics.focusChanged).Invoke();
}

void KeyObjects::Refresh(const Slot& slot) {
    // Returns before the frame is recorded, so a component enabled later in the same frame can
    // still search.
    if (!IsAlive() || !enabled() || !gameObject()->activeInHierarchy()) return;
    const int32_t frame = engine::Time::frameCount();
    if (this->*slot.frame == frame) return;
    // Recorded before the search, so a failed one is not repeated until the next frame.
    this->*slot.frame = frame;
    const std::string& name = this->*slot.name;
    if (name.empty()) return;
    if (!(this->*slot.object)) Set(slot, GameObject::Find(name));
}

Ref<GameObject> KeyObjects::GetPrimary() { return Get(kPrimary); }
Ref<GameObject> KeyObjects::GetFocus() { return Get(kFocus); }
void KeyObjects::SetPrimary(const Ref<GameObject>& object) { Set(kPrimary, object); }
void KeyObjects::SetFocus(const Ref<GameObject>& object) { Set(kFocus, object); }
void KeyObjects::RefreshPrimary() { Refresh(kPrimary); }
void KeyObjects::RefreshFocus() { Refresh(kFocus); }

void KeyObjects::add_PrimaryChanged(const ChangedHandler& handler) { statics.primaryChanged.Add(handler); }
void KeyObjects::remove_PrimaryChanged(const ChangedHandler& handler) { statics.primaryChanged.Remove(handler); }
void KeyObjects::add_FocusChanged(const ChangedHandler& handler) { statics.focusChanged.Add(handler); }
void KeyObjects::remove_FocusChanged(const ChangedHandler& handler) { statics.focusChanged.Remove(handler); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::KeyObjects;
    engine::Registration::Class<KeyObjects>("skarvel.KeyObjects")
        .Base<engine::Object>()
        .Field("PrimaryName", &KeyObjects::PrimaryName)
        .Field("FocusName", &KeyObjects::FocusName);
}
