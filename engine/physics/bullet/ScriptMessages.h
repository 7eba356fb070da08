#pragma once
// Physics messages to the scripts of one object: every script whose class overrides
// the callback, enabled or not, each call guarded so an exception ends only that call.

#include <memory>

#include "engine/console/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine::bullet {

/// True when a script of the object overrides the callback (no allocation).
inline bool HasListener(const GameObject& object, ScriptCallback callback) {
    for (const auto& component : object.ComponentsUnchecked())
        if (component->IsAlive() && component->info().Has(callback)) return true;
    return false;
}

/// The callbacks the live scripts of the object override (no allocation).
inline ScriptCallback ListenedCallbacks(const GameObject& object) {
    ScriptCallback callbacks = ScriptCallback::None;
    for (const auto& component : object.ComponentsUnchecked())
        if (component->IsAlive()) callbacks = callbacks | component->info().callbacks;
    return callbacks;
}

/// Calls call(script) on every listening script of the object.
template <class F>
void SendToScripts(GameObject& object, ScriptCallback callback, F&& call) {
    if (!object.IsAlive()) return;
    const auto& components = object.ComponentsUnchecked();
    // By index: a callback may add or remove components.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->IsAlive() || !component->info().Has(callback)) continue;
        auto* script = engine::detail::ComponentAs<MonoBehaviour>(*component);
        if (!script) continue;
        std::shared_ptr<Object> hold = script->shared_from_this();
        try {
            call(*script);
        } catch (...) {
            Debug::LogCurrentException(Ref<Object>(script));
        }
    }
}

} // namespace engine::bullet
