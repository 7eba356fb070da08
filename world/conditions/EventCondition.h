#pragma once
// Set by a named actor event: the event gives ValueOnEvent (or flips the value with
// Toggle), and after Duration seconds the value returns, unless a later event came.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "actors/conditions/ActorCondition.h"
#include "engine/lang/EventArgs.h"
#include "engine/lang/Type.h"

namespace skarvel {

class EventCondition : public ActorCondition {
public:
    bool ValueOnEvent = false;
    /// The event's key on the actor's bus; when empty, the catalogue's key of EventId.
    std::string EventName;
    int32_t EventId = 0;
    bool Toggle = false;
    /// Only the first event counts, for the condition's whole life.
    bool Once = false;
    bool Fired = false;
    float Duration = std::numeric_limits<float>::infinity();
    /// Counts the timeouts started; a timeout that sees a newer one does nothing.
    int32_t Generation = 0;

    /// Copies the configuration, not Fired.
    std::shared_ptr<ActorCondition> Clone() const override;
    /// Starts at the opposite of ValueOnEvent and listens to the event, whatever its payload.
    void Initialize(const engine::Ref<ActorRoot>& actor) override;
    bool Value() const override { return value_; }
    void set_Value(bool value) override { value_ = value; }

private:
    // The key to listen to and the payload type that fits it; false for an id outside the catalogue.
    bool ResolveEvent(std::string& key, engine::Type& payload) const;
    void OnEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void Set(bool timeout);
    static engine::Routine Timeout(std::weak_ptr<EventCondition> weak, float duration);

    bool value_ = false;
};

} // namespace skarvel
