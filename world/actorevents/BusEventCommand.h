#pragma once
// Runs a command when an actor event of a given id arrives, with the event's object
// as argument when its payload names a live one.

#include <cstdint>
#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

class BusEventCommand : public ActorBehaviour {
public:
    int32_t EventId = 0;
    std::string Command;

    void SetListening(bool on) override;
    void OnEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
