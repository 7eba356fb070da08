/*
 * Tracks whether a named lock is in the wanted state. Initialize reads the current state and
 * subscribes to lock changes; after that OnLockChanged keeps the value up to date and raises the
 * matching event.
 */
#include "actions/small/LockCondition.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

// Only the two settings are copied, so the clone needs its own Locks and Initialize call.
std::shared_ptr<ActorCondition> LockCondition::Clone() const {
    auto copy = std::make_shared<LockCondition>();
    copy->Key = Key;
    copy->WhenFree = WhenFree;
    return copy;
}

void LockCondition::Initialize(const engine::Ref<ActorRoot>& actor) {
    ActorCondition::Initialize(actor);
    // Without Locks the value starts false, even when WhenFree is false.
    value_ = Locks && Locks->IsFree(Key) == WhenFree;
    Events->Listen<LockChangedEventArgs>(
        ActorEvents::Name(ActorEvents::kLockChanged),
        engine::EventHandler<LockChangedEventArgs>::Bind<&LockCondition::OnLockChanged>(WeakSelf<LockCondition>()), true);
}

void LockCondition::OnLockChanged(const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
    if (!args || !StringUtil::EqualsIgnoreCase(args->Key, Key)) return;
    // With WhenFree false, a taken lock makes this true. The value is set before raising, so
    // handlers read the new state.
    value_ = args->Free == WhenFree;
    if (value_)
        RaiseActivated();
    else
        RaiseDeactivated();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<LockCondition>("skarvel.LockCondition")
        .Base<ActorCondition>()
        .Field("Key", &LockCondition::Key)
        .Field("WhenFree", &LockCondition::WhenFree)
        .Field("Locks", &LockCondition::Locks, {.attributes = InjectAttribute::Mark()})
        .Constructor<>();
}
