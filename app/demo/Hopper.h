#pragma once
// A demo actor's behaviour: it holds a lock while it falls, and lets it go when its
// contact relay reports the first touch. Both show in the log through the actor's bus.

#include <memory>

#include "actors/components/ActorComponent.h"
#include "actors/events/ContactInfo.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "actors/locks/LockRegistry.h"

namespace skarvel {

class Hopper : public ActorBehaviour {
public:
    /// Injected by the actor.
    std::shared_ptr<LockRegistry> Locks;

    /// Gives the object its body, before the actor wakes and looks for one.
    void Awake() override;
    void Start() override;
    void SetListening(bool on) override;

    void OnTouched(const engine::Box& sender, const std::shared_ptr<CollisionContactInfo>& contact);
    void OnLockChanged(const engine::Box& sender, const std::shared_ptr<LockChangedEventArgs>& change);

private:
    bool landed_ = false;
};

} // namespace skarvel
