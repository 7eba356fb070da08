#pragma once
// The scene's primary object (the player's) and its focus object. Both are found
// by name on demand, at most once per frame each, and changes are announced
// through two static events.

#include <cstdint>
#include <string>

#include "engine/lang/MulticastDelegate.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/tags/Tags.h"

namespace skarvel {

class KeyObjects : public engine::MonoBehaviour {
public:
    using ChangedHandler = engine::Delegate<void()>;

    /// Names (or slash-separated paths) of the objects to find.
    std::string PrimaryName = Tags::Player;
    std::string FocusName = Tags::Player;
    /// The current objects (may be absent or destroyed).
    engine::Ref<engine::GameObject> Primary;
    engine::Ref<engine::GameObject> Focus;
    /// The frame of the last search for each.
    int32_t PrimaryFrame = -1;
    int32_t FocusFrame = -1;

    /// The stored instance while it lives, else the first one in the scene; none is ever created.
    static engine::Ref<KeyObjects> Instance();

    /// The primary object; none when the scene has no KeyObjects.
    static engine::Ref<engine::GameObject> GetPrimary();
    static engine::Ref<engine::GameObject> GetFocus();
    /// Stores the object, raising PrimaryChanged when it differs; InvalidOperationError without a KeyObjects.
    static void SetPrimary(const engine::Ref<engine::GameObject>& object);
    static void SetFocus(const engine::Ref<engine::GameObject>& object);

    static void add_PrimaryChanged(const ChangedHandler& handler);
    static void remove_PrimaryChanged(const ChangedHandler& handler);
    static void add_FocusChanged(const ChangedHandler& handler);
    static void remove_FocusChanged(const ChangedHandler& handler);

    /// The once-per-frame search, while this component is enabled on an active object.
    void RefreshPrimary();
    void RefreshFocus();

private:
    struct Slot {
        std::string KeyObjects::*name;
        engine::Ref<engine::GameObject> KeyObjects::*object;
        int32_t KeyObjects::*frame;
    };
    static const Slot kPrimary;
    static const Slot kFocus;

    static engine::Ref<engine::GameObject> Get(const Slot& slot);
    static void Set(const Slot& slot, const engine::Ref<engine::GameObject>& object);
    void Refresh(const Slot& slot);
};

} // namespace skarvel
