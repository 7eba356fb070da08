#pragma once
// True from Delay seconds after the actor part is enabled, for Duration seconds.
// Each enable of the part restarts the timing; an older timing ends without effect.

#include <cstdint>
#include <limits>
#include <memory>

#include "actors/conditions/ActorCondition.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

class TimedCondition : public ActorCondition {
public:
    float Delay = 0.0f;
    float Duration = std::numeric_limits<float>::infinity();
    /// Counts the timings started; a timing that sees a newer one stops.
    int32_t Generation = 0;

    /// Copies Delay and Duration.
    std::shared_ptr<ActorCondition> Clone() const override;
    void Initialize(const engine::Ref<ActorRoot>& actor) override;
    /// Times from every enable of the part, and from now.
    void SetPart(const engine::Ref<ActorPart>& part) override;
    bool Value() const override { return value_; }
    void set_Value(bool value) override { value_ = value; }

private:
    // Holds the condition only between waits, so a dropped condition ends its timing.
    static engine::Routine Timing(std::weak_ptr<TimedCondition> weak);
    bool PartEnabled() const;
    void OnPartEnabled(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

    bool value_ = false;
};

} // namespace skarvel
