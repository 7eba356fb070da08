#pragma once
// Enables another component a while after a game event sent by the primary object
// (or by any object carrying a tag).

#include <cstdint>
#include <string>

#include "engine/lang/EventArgs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class PrimaryObjectWatcher : public engine::MonoBehaviour {
public:
    /// A game event id.
    int32_t EventId = 0;
    bool UsePrimary = false;
    std::string Tag;
    engine::Ref<engine::GameObject> Primary;
    engine::Ref<engine::Behaviour> Target;
    float Delay = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

private:
    void Listen(bool on);
};

} // namespace skarvel
