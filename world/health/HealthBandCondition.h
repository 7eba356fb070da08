#pragma once
// True while a health level lies outside a band: the actor's own, or with UsePlayer the
// player's, heard on the process-wide bus. The bus holds the condition weakly, and a
// condition whose actor is gone drops its subscription at the next event.

#include <limits>
#include <memory>

#include "actors/conditions/ActorCondition.h"
#include "framework/events/ChangeEventArgs.h"

namespace skarvel {

class HealthBandCondition : public ActorCondition {
public:
    bool UsePlayer = false;
    float Low = -std::numeric_limits<float>::infinity();
    float High = std::numeric_limits<float>::infinity();

    std::shared_ptr<ActorCondition> Clone() const override;
    void Initialize(const engine::Ref<ActorRoot>& actor) override;
    bool Value() const override { return value_; }
    void set_Value(bool value) override { value_ = value; }

private:
    bool Outside(int32_t level) const { return level < Low || level > High; }
    void Subscribe(bool add);
    void OnChanged(const engine::Box& sender, const std::shared_ptr<ChangeEventArgs>& args);

    bool value_ = false;
    bool subscribed_ = false;
    engine::Ref<ActorRoot> watched_;
};

} // namespace skarvel
