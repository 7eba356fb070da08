#pragma once
// Runs a command on the actor whenever a numbered game event is published, optionally
// only for one sender.

#include <cstdint>
#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "engine/lang/Box.h"

namespace engine {
class EventArgs;
}

namespace skarvel {

class GlobalEventCommand : public ActorBehaviour {
public:
    int32_t EventId = 0;
    /// When set, only events sent by this object count.
    engine::Ref<engine::Object> Source;
    std::string Command;

    void SetListening(bool on) override;

private:
    bool IsSource(const engine::Box& sender) const;
    void OnEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
