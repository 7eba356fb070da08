#pragma once
// A scene component that fires its key once into the trigger dispatcher. It is
// active while enabled and its scene filter occurs in the active scene's name;
// subclasses decide when to fire.

#include <string>

#include "core/log/Log.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"

namespace skarvel {

class NamedTrigger : public engine::MonoBehaviour {
public:
    /// The key Fire sends.
    std::string Key;
    /// A part of the scene name in which the trigger is active; empty for every scene.
    std::string SceneFilter;

    /// Sends Key once; a failed fire is not retried.
    void Fire();
    bool IsActive() const { return isActive_; }
    bool HasFired() const { return hasFired_; }
    void set_HasFired(bool value) { hasFired_ = value; }
    /// Stores the value and reports a change.
    void SetActive(bool value);
    /// Re-evaluates the activity test and reports a change.
    void RefreshActive();
    /// Logs the error with the trigger as context, then disables the component.
    template <class... A>
    void DisableWithError(const std::string& format, const A&... args) {
        LOG_ERROR(engine::Ref<NamedTrigger>(this), format, args...);
        set_enabled(false);
    }

    /// The activity test: the filter occurs in the active scene's name, ignoring case.
    virtual bool IsInActiveScene();
    /// Told of every change of activity; nothing here.
    virtual void OnActiveChanged(bool active);
    void OnEnable() override;
    void OnDisable() override;
    /// Told when the active scene changes.
    virtual void OnSceneLoaded(engine::Scene previous, engine::Scene next);

private:
    bool isActive_ = false;
    bool hasFired_ = false;
};

} // namespace skarvel
