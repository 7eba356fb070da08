/*
 * Drives a delayed and optionally limited true phase from the enabling of an actor part. SetPart
 * moves the Enabled subscription to the new part and starts a Timing routine, as does every later
 * enable. The routine waits out Delay, raises the activation, then waits out Duration and raises
 * the deactivation, giving up when Generation shows a newer one.
 */
#include "world/conditions/TimedCondition.h"

#include <cmath>

#include "actors/components/ActorPart.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Time;

std::shared_ptr<ActorCondition> TimedCondition::Clone() const {
    auto copy = std::make_shared<TimedCondition>();
    copy->Delay = Delay;
    copy->Duration = Duration;
    return copy;
}

void TimedCondition::Initialize(const engine::Ref<ActorRoot>& actor) {
    ActorCondition::Initialize(actor);
    value_ = false;
}

void TimedCondition::SetPart(const engine::Ref<ActorPart>& part) {
    const auto handler = ActorRoot::OwnerEvent::Handler::Bind<&TimedCondition::OnPartEnabled>(WeakSelf<TimedCondition>());
    // Must come before the base call, after which Part() is expected to be the new part and the
    // old one could no longer be unsubscribed.
    if (Part()) Part()->Enabled.Remove(handler);
    ActorCondition::SetPart(part);
    if (!part) return;
    part->Enabled.Add(handler);
    // If the part is disabled now, this timing ends at once and the next enable starts another.
    StartOnActor(Timing(WeakSelf<TimedCondition>()));
}

// Switched by its object as well as by its own flag.
bool TimedCondition::PartEnabled() const { return Part() && Part()->isActiveAndEnabled(); }

void TimedCondition::OnPartEnabled(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    StartOnActor(Timing(WeakSelf<TimedCondition>()));
}

engine::Routine TimedCondition::Timing(std::weak_ptr<TimedCondition> weak) {
    auto self = weak.lock();
    if (!self) co_return;
    const int32_t generation = ++self->Generation;
    const float start = Time::time();
    // Checked every frame instead of in one long wait, so a disable ends the delay early. With
    // Delay 2, a disable at 1 and an enable at 1.5 give activation at about 3.5.
    while (Time::time() < start + self->Delay && self->PartEnabled() && generation == self->Generation) {
        self.reset();
        co_yield nullptr;
        if (!(self = weak.lock())) co_return;
    }
    if (generation != self->Generation || !self->PartEnabled()) co_return;
    self->value_ = true;
    self->RaiseActivated();
    if (std::isinf(self->Duration)) co_return;
    const float duration = self->Duration;
    self.reset();
    co_yield CoroutineUtil::WaitForSeconds(duration);
    // The part's state is not asked here: a value that became true still falls after Duration when
    // the part was disabled meanwhile.
    if (!(self = weak.lock()) || generation != self->Generation) co_return;
    self->value_ = false;
    self->RaiseDeactivated();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TimedCondition;
    engine::Registration::Class<TimedCondition>("skarvel.TimedCondition")
        .Base<skarvel::ActorCondition>()
        .Field("Delay", &TimedCondition::Delay)
        .Field("Duration", &TimedCondition::Duration)
        .Constructor<>();
}
