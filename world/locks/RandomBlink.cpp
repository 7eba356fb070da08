/*
 * Blinks a set of child renderers on a random timer and hides them while a lock is held. Shown
 * holds the state the locks call for and is changed by Refresh; a blink switches only the
 * renderers and leaves Shown alone. Update schedules blinks through NextBlink, and the Blink
 * coroutine consults Shown before it shows the renderers again. Initialize has to fill Renderers
 * before switching has any visible effect.
 */
#include "world/locks/RandomBlink.h"

#include "actions/CommandWords.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/modules/InjectAttribute.h"
#include "core/objects/GameObjectUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/render/Renderer.h"
#include "engine/text/Regex.h"
#include "engine/time/Time.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

namespace {
const std::string kFirstLock(LockNames::At(1));
const std::string kSixthLock(LockNames::At(6));
} // namespace

void RandomBlink::Initialize() {
    ActorBehaviour::Initialize();
    const engine::Regex pattern(CommandWords::BlinkRendererPattern, engine::RegexOptions::IgnoreCase);
    Renderers = GameObjectUtil::FindChildren(transform(), &pattern, false);
    if (Shown) Show();
}

void RandomBlink::OnActivate() {
    ActorBehaviour::OnActivate();
    if (IsInitialized()) Refresh();
}

void RandomBlink::Deactivate() {
    ActorBehaviour::Deactivate();
    if (Shown) Hide();
}

void RandomBlink::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    if (!Events) return;
    Events->Listen(ActorEvents::Name(ActorEvents::kLockChanged),
                   engine::EventHandler<LockChangedEventArgs>::Bind<&RandomBlink::OnLockChanged>(engine::Ref<RandomBlink>(this)),
                   on);
}

void RandomBlink::SetVisible(bool visible) {
    for (const auto& entry : Renderers)
        if (entry)
            if (auto renderer = entry->GetComponent<engine::Renderer>()) renderer->set_enabled(visible);
}

void RandomBlink::Refresh() {
    // Without a registry the locks count as free. Both are read anew instead of trusting the
    // event's own state: freeing lock 1 while 6 is held must not show the renderers.
    const bool free = !Locks || (Locks->IsFree(kFirstLock) && Locks->IsFree(kSixthLock));
    if (free) {
        // Acting only on a change keeps a lock event from cutting a running blink short.
        if (!Shown) {
            Shown = true;
            Show();
        }
    } else if (Shown) {
        Shown = false;
        Hide();
    }
}

void RandomBlink::OnLockChanged(const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
    const engine::OrdinalIgnoreCaseEqual equal;
    if (args && (equal(args->Key, kFirstLock) || equal(args->Key, kSixthLock))) Refresh();
}

// With MinFactor 0.2 and FullLevel 5, level 4 gives 4 / 5 = 0 in integers and so 0.2, while level
// 5 gives 1. With FullLevel -1, level 0 gives 0.2 and level -1 gives 1. A FullLevel of 0 skips the
// division and leaves t at 0.
float RandomBlink::IntervalFactor(int32_t level) const {
    float t = 0.0f;
    if (FullLevel == -1) t = engine::Mathf::Clamp01(static_cast<float>(-level));
    // Whole steps of FullLevel only: below it the interval is the shortest.
    else if (FullLevel != 0) t = engine::Mathf::Clamp01(static_cast<float>(level / FullLevel));
    return MinFactor + (1.0f - MinFactor) * t;
}

void RandomBlink::Update() {
    if (!IsStarted()) return;
    const float now = engine::Time::time();
    // NextBlink starts at 0, so the first blink comes with the first update after the start. An
    // IntervalMax of 0 or less turns blinking off.
    if (now < NextBlink || IntervalMax <= 0.0f) return;
    const float interval = engine::Random::Range(IntervalMin, IntervalMax);
    // Counted from the start of the blink: 5 seconds drawn at factor 0.2 put the next one 1 second
    // from now. A missing Health counts as level 0.
    NextBlink = now + interval * IntervalFactor(Health ? Health->Level() : 0);
    StartCoroutine(Blink(engine::Ref<RandomBlink>(this), engine::Random::Range(BlinkMin, BlinkMax)));
}

engine::Routine RandomBlink::Blink(engine::Ref<RandomBlink> self, float seconds) {
    self->Hide();
    co_yield CoroutineUtil::WaitForSeconds(seconds);
    // During the wait the object may have been destroyed, or a lock taken that keeps the renderers
    // hidden.
    if (self && self->Shown) self->Show();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::RandomBlink;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<RandomBlink>("skarvel.RandomBlink")
        .Base<skarvel::ActorBehaviour>()
        .Field("Shown", &RandomBlink::Shown)
        .Field("BlinkMin", &RandomBlink::BlinkMin)
        .Field("BlinkMax", &RandomBlink::BlinkMax)
        .Field("IntervalMin", &RandomBlink::IntervalMin)
        .Field("IntervalMax", &RandomBlink::IntervalMax)
        .Field("FullLevel", &RandomBlink::FullLevel)
        .Field("MinFactor", &RandomBlink::MinFactor)
        .Field("NextBlink", &RandomBlink::NextBlink)
        .Field("Health", &RandomBlink::Health, inject)
        .Field("Locks", &RandomBlink::Locks, inject);
}
