#pragma once
// Runs the activation effect on a game event from a tagged actor, a tagged body
// entering its trigger, or an interaction code holding every bit of CodeMask.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/lang/EventArgs.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/messages/IMessageHandler.h"
#include "world/WorldWords.h"

namespace skarvel {

class EventActivator : public engine::MonoBehaviour, public IMessageHandler {
public:
    /// The id that names no game event: the activator listens to none.
    static constexpr int32_t kNoEvent = 666;

    std::string Tag = WorldWords::ActivatorTag;
    int32_t EventId = kNoEvent;
    int32_t CodeMask = 0;
    engine::Ref<engine::GameObject> ActivateNow;
    engine::Ref<engine::GameObject> ActivateLater;
    float Delay = 0.0f;
    engine::Ref<engine::GameObject> Deactivate;
    engine::Ref<engine::GameObject> BroadcastTo;
    /// Fires at most once, and the component goes afterwards.
    bool Once = true;
    bool Fired = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    /// Fires on a matching code and answers a level drop, whether or not it still fires.
    int32_t HandleMessage(const engine::Box& sender, int32_t code) override;
    void Fire();

private:
    void Subscribe(bool add);
    void OnGameEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
