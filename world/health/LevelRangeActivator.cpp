/*
 * Reacts to the actor's health by switching child objects on or off and by feeding scaled values
 * to an effect on the same object. Start applies the current level, and each later change event
 * brings a new level to Apply. A relayed event only repeats the hiding of children, guided by
 * ChildrenShown, which Apply updates when it toggles them.
 */
#include "world/health/LevelRangeActivator.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "core/math/MathUtil.h"
#include "core/objects/GameObjectUtil.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "world/health/HealthLevel.h"
#include "world/health/ILevelScaledEffect.h"

namespace skarvel {

void LevelRangeActivator::Start() {
    ActorBehaviour::Start();
    // Events report changes only, so the starting level has to be applied here.
    if (Health) Apply(Health->Level());
}

void LevelRangeActivator::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    if (!Events) return;
    const engine::Ref<LevelRangeActivator> self(this);
    const auto changed = engine::EventHandler<ChangeEventArgs>::Bind<&LevelRangeActivator::OnLevelChanged>(self);
    Events->Listen(ActorEvents::Name(ActorEvents::kHealthDecreased), changed, on);
    Events->Listen(ActorEvents::Name(ActorEvents::kHealthIncreased), changed, on);
    Events->Listen(ActorEvents::Name(ActorEvents::kRelayedEvent2),
                   engine::EventHandler<engine::EventArgs>::Bind<&LevelRangeActivator::OnRelayed>(self), on);
}

void LevelRangeActivator::OnLevelChanged(const engine::Box&, const std::shared_ptr<ChangeEventArgs>& args) {
    if (args) Apply(args->NewValue());
}

void LevelRangeActivator::OnRelayed(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    // Hides the children again if they are meant to be hidden; it does not show them.
    if (!ChildrenShown) GameObjectUtil::SetChildrenActive(gameObject(), false);
}

void LevelRangeActivator::Apply(int32_t level) {
    const auto own = transform();
    // The count check protects GetChild(0) below, as an object may have no children.
    if (ToggleChildren && own->childCount() > 0) {
        const bool inside = level >= MinLevel && level <= MaxLevel;
        // The first child stands for all of them. If it already agrees with the range, nothing is
        // toggled and ChildrenShown keeps its value.
        const bool active = own->GetChild(0)->gameObject()->activeSelf();
        if (active && !inside) {
            GameObjectUtil::SetChildrenActive(gameObject(), false);
            ChildrenShown = false;
        } else if (!active && inside) {
            GameObjectUtil::SetChildrenActive(gameObject(), true);
            ChildrenShown = true;
        }
    }
    const auto effect = GetComponent<ILevelScaledEffect>();
    if (!effect) return;
    // An invalid ratio means the effect has not been measured yet. This must happen before the
    // writes below replace its original values. With value 2 at 4 and value 3 at 6, FirstRatio is
    // 1.5, and a later f of 2 writes 2 and 3.
    if (MathUtil::IsInvalid(FirstRatio)) {
        FirstRatio = effect->EffectValue(3) / effect->EffectValue(2);
        SecondRatio = effect->EffectValue(1) / effect->EffectValue(0);
    }
    // The position in the range, held between 0 and 1: with MinLevel 2 and MaxLevel 10, level 4
    // gives 2 / 8 = 0.25, and level 12 gives 1.25, cut to 1.
    const float t = engine::Mathf::Clamp01(static_cast<float>(level - MinLevel) / static_cast<float>(MaxLevel - MinLevel));
    bool on = true;
    if (ScaleFirst) {
        // The range may run downwards: from 8 at the minimum to 0 at the maximum, a t of 0.25
        // gives 6.
        const float f = FirstAtMin + t * (FirstAtMax - FirstAtMin);
        effect->set_EffectValue(2, f);
        effect->set_EffectValue(3, f * FirstRatio);
        on = f > 0.0f;
    }
    if (ScaleSecond) {
        const float g = SecondAtMin + t * (SecondAtMax - SecondAtMin);
        effect->set_EffectValue(0, g);
        effect->set_EffectValue(1, g * SecondRatio);
        // Each scaled value must be above zero to keep the effect on; a pair that is not scaled
        // has no say.
        on = g > 0.0f && on;
    }
    effect->set_EffectOn(on);
}

} // namespace skarvel

// The two ratios are not registered, being measured from the effect at run time.
ENGINE_REGISTRATION {
    using skarvel::LevelRangeActivator;
    engine::Registration::Class<LevelRangeActivator>("skarvel.LevelRangeActivator")
        .Base<skarvel::ActorBehaviour>()
        .Field("ToggleChildren", &LevelRangeActivator::ToggleChildren)
        .Field("MinLevel", &LevelRangeActivator::MinLevel)
        .Field("MaxLevel", &LevelRangeActivator::MaxLevel)
        .Field("ScaleFirst", &LevelRangeActivator::ScaleFirst)
        .Field("FirstAtMin", &LevelRangeActivator::FirstAtMin)
        .Field("FirstAtMax", &LevelRangeActivator::FirstAtMax)
        .Field("ScaleSecond", &LevelRangeActivator::ScaleSecond)
        .Field("SecondAtMin", &LevelRangeActivator::SecondAtMin)
        .Field("SecondAtMax", &LevelRangeActivator::SecondAtMax)
        .Field("ChildrenShown", &LevelRangeActivator::ChildrenShown)
        .Field("Health", &LevelRangeActivator::Health, {.attributes = skarvel::InjectAttribute::Mark()});
}
