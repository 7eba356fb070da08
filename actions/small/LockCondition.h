#pragma once
// Follows one key of the actor's locks: true while the key is free (or held, by
// WhenFree), announced on every change event of that key.

#include <memory>
#include <string>

#include "actors/conditions/ActorCondition.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "actors/locks/LockRegistry.h"

namespace skarvel {

class LockCondition : public ActorCondition {
public:
    std::string Key;
    bool WhenFree = false;
    std::shared_ptr<LockRegistry> Locks;

    std::shared_ptr<ActorCondition> Clone() const override;
    void Initialize(const engine::Ref<ActorRoot>& actor) override;
    bool Value() const override { return value_; }
    void set_Value(bool value) override { value_ = value; }
    void OnLockChanged(const engine::Box& sender, const std::shared_ptr<LockChangedEventArgs>& args);

private:
    bool value_ = false;
};

} // namespace skarvel
