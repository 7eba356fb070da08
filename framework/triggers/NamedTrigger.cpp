/*
 * Sends a key to the dispatcher and tracks whether the trigger is active. Enabling evaluates the
 * scene filter and subscribes to scene changes, each change evaluates it again, and disabling
 * clears the state and unsubscribes. OnActiveChanged runs only when the state flips. Fire tests
 * the component's enabled state, not the tracked one.
 */
#include "framework/triggers/NamedTrigger.h"

#include <algorithm>

#include "engine/reflection/Registration.h"
#include "engine/scene/SceneManager.h"
#include "framework/triggers/TriggerDispatcher.h"

namespace skarvel {

using engine::Ref;
using engine::SceneManager;

namespace {

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    // Only A to Z are folded; other bytes must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

SceneManager::ActiveSceneChangedHandler SceneHandler(NamedTrigger* trigger) {
    // Adding and removing both build the handler here, so both name the same method and object.
    return SceneManager::ActiveSceneChangedHandler::Bind<&NamedTrigger::OnSceneLoaded>(Ref<NamedTrigger>(trigger));
}

} // namespace

void NamedTrigger::Fire() {
    if (hasFired_) return;
    // Set before the checks, so a Fire called again during Dispatch returns at once, and a failed
    // one stays spent until set_HasFired(false).
    hasFired_ = true;
    const Ref<NamedTrigger> self(this);
    if (Key.empty()) {
        LOG_ERROR(self, "The trigger has no key to fire.");
        return;
    }
    if (isActiveAndEnabled()) {
        if (auto dispatcher = TriggerDispatcher::Instance()) {
            dispatcher->Dispatch(Key);
            return;
        }
        LOG_ERROR(self, "No trigger dispatcher takes the key {0}.", Key);
        return;
    }
    LOG_ERROR(self, "The inactive trigger did not fire its key {0}.", Key);
}

void NamedTrigger::SetActive(bool value) {
    if (value == isActive_) return;
    // Stored first, so IsActive already gives the new value inside OnActiveChanged.
    isActive_ = value;
    OnActiveChanged(value);
}

void NamedTrigger::RefreshActive() { SetActive(IsInActiveScene()); }

bool NamedTrigger::IsInActiveScene() {
    if (SceneFilter.empty()) return true;
    // A filter of cave matches a scene named IceCave2.
    return ContainsIgnoreCase(SceneManager::GetActiveScene().name(), SceneFilter);
}

void NamedTrigger::OnActiveChanged(bool) {}

void NamedTrigger::OnEnable() {
    RefreshActive();
    SceneManager::add_activeSceneChanged(SceneHandler(this));
}

void NamedTrigger::OnDisable() {
    SetActive(false);
    SceneManager::remove_activeSceneChanged(SceneHandler(this));
}

void NamedTrigger::OnSceneLoaded(engine::Scene, engine::Scene) { RefreshActive(); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::NamedTrigger;
    engine::Registration::Class<NamedTrigger>("skarvel.NamedTrigger")
        .Base<engine::Object>()
        .Field("Key", &NamedTrigger::Key)
        .Field("SceneFilter", &NamedTrigger::SceneFilter);
}
