#pragma once
// Breaks a set of objects apart when a standard game event arrives from a matching sender.
// The subscription exists exactly while the component is enabled.

#include <string>

#include "bodies/attachment/BreakApart.h"
#include "engine/lang/EventArgs.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class EventBreakTrigger : public engine::MonoBehaviour {
public:
    /// The game event listened to.
    int32_t EventId = 0;
    /// At start, the primary key object becomes the sender filter.
    bool UsePrimary = false;
    /// When set, the sender's object must carry these tags (any one of a comma list).
    std::string SenderTags;
    /// When set, only components of this object count as senders.
    engine::Ref<engine::GameObject> Sender;
    BreakApart Breaking;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Subscribe(bool add);
    void OnGameEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
