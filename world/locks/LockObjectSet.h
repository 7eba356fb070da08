#pragma once
// Shows the object's children, or switches its components, while a lock key is free.

#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "actors/locks/LockChangedEventArgs.h"

namespace skarvel {

class LockObjectSet : public ActorBehaviour {
public:
    std::string Key;
    bool ToggleChildren = false;
    bool ToggleComponents = false;

    void SetListening(bool on) override;
    void Apply(bool on);

private:
    void OnLockChanged(const engine::Box& sender, const std::shared_ptr<LockChangedEventArgs>& args);
    void Switch(const std::vector<engine::Ref<engine::Component>>& components, bool on);
};

} // namespace skarvel
