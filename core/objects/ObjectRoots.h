#pragma once
// The three top-level parents under which the game parks the objects it creates:
// the scene root and the service root belong to the loaded scene and are recreated
// on demand; the persistent root survives scene loads.

#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"

namespace skarvel {

class ObjectRoots {
public:
    /// The scene's spawn parent, found or created on first use (null outside play mode).
    static engine::Ref<engine::GameObject> SceneRoot();
    /// The parent of hidden support objects, found or created on first use (null outside play mode).
    static engine::Ref<engine::GameObject> ServiceRoot();
    /// The parent that survives scene loads, found or created and marked persistent (null outside play mode).
    static engine::Ref<engine::GameObject> PersistentRoot();
    /// The parent meaning "the top of the scene": always null.
    static engine::Ref<engine::GameObject> DefaultParent() { return {}; }
    /// Null outside play mode; else the active object of that name, or a new one.
    static engine::Ref<engine::GameObject> GetOrCreate(const std::string& name);
    /// Strips the clone suffix from obj's name, then parents it under parent keeping its local pose.
    static void Attach(const engine::Ref<engine::Object>& obj, const engine::Ref<engine::GameObject>& parent);
    /// 0: true; 1: value; 2: not value; anything else: false.
    static bool MatchesMode(int32_t mode, bool value);
};

} // namespace skarvel
