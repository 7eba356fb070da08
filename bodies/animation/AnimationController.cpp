/*
 * Plays clips from choice lists: the slot row names a start strategy, a chooser picks the clip,
 * and the clip's state is set up, stored in the handle and given to the strategy. The two play
 * operations differ only in the strategy used for rows that name none, and both end in PlayWith.
 * The handle carries the current and previous state between calls, so callers pass it back to
 * replay, crossfade or stop. Weight fades share one tween group, whose stop event disables states
 * that finished fading out.
 */
#include "bodies/animation/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "tween/ease/Easing.h"
#include "tween/host/TweenFactory.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyNames.h"
#include "tween/property/TweenStopMode.h"

namespace skarvel {

namespace {
// Null and dropped states count as equal, so a handle whose state was dropped sees no change when
// again nothing can be played.
bool SameState(const AnimationController::StatePtr& a, const AnimationController::StatePtr& b) {
    const bool liveA = IsLive(a), liveB = IsLive(b);
    return liveA == liveB && (!liveA || a == b);
}
} // namespace

// The keys are the ids that slot rows carry in ChoiceMode and CallbackId, so a row may only name
// an id added here. The lambdas hold a bare this and must not be called after the controller is
// gone.
AnimationController::AnimationController() {
    choosers.Add(0, [this](const std::vector<AnimationChoice>& choices, const engine::Box&) -> const AnimationChoice* {
        return ChooseRandom(choices);
    });
    choosers.Add(1, [this](const std::vector<AnimationChoice>& choices,
                           const engine::Box& playArgument) -> const AnimationChoice* {
        // A missing argument and a table without thresholds end alike: an error is logged and no
        // clip is chosen.
        const auto table = playArgument.IsNull() ? nullptr : playArgument.As<std::shared_ptr<AnimationPlayArguments>>();
        engine::Box thresholds;
        if (!table || !table->TryGetValue(BodyTexts::PlaySpeedThresholds, thresholds)) {
            LOG_ERROR(engine::Box(shared_from_this()), BodyTexts::NoSpeedThresholds);
            return nullptr;
        }
        // Read in place: the walk cycle asks every frame.
        if (const auto* held = thresholds.ValuePointer<std::vector<float>>())
            return ChooseBySpeed(MeasuredSpeed(), *held, choices);
        return ChooseBySpeed(MeasuredSpeed(), thresholds.As<std::vector<float>>(), choices);
    });
    startStrategies.Add(1, [this](const AnimationSlotSettings& slot, const Handle& handle, bool, const engine::Box&) {
        StartState(slot, handle);
    });
    startStrategies.Add(2, [this](const AnimationSlotSettings& slot, const Handle& handle, bool, const engine::Box&) {
        StartUnlessPlaying(slot, handle);
    });
    startStrategies.Add(3, [this](const AnimationSlotSettings& slot, const Handle& handle, bool changed,
                                const engine::Box& argument) { FadeOut(slot, handle, changed, argument); });
    startStrategies.Add(4, [this](const AnimationSlotSettings& slot, const Handle& handle, bool changed,
                                const engine::Box& argument) { PlayOnce(slot, handle, changed, argument); });
    startStrategies.Add(5, [this](const AnimationSlotSettings& slot, const Handle& handle, bool changed,
                                const engine::Box& argument) { CrossFadeStep(slot, handle, changed, argument); });
    // One group for all slots lets StopFades end the fades of a single state and OnStop end the
    // rest.
    fades = Tweens::Create();
    // -1: fades never claim a weight from each other; the generation numbers keep fade-outs right.
    fades->SetConflictFlags(-1).SetEase(Easing::GetEase(0, 0));
}

// Takes the first Animation found on a direct child of the actor's root; the root itself and
// deeper levels are not searched. A missing library only warns, because clips on the Animation
// still play without it.
void AnimationController::Attach(ActorRoot& actor) {
    ActorModule::Attach(actor);
    slotTable = std::make_unique<AnimationSlotTable>();
    const auto root = actor.transform();
    for (int32_t i = 0; i < root->childCount() && !animation; ++i)
        animation = root->GetChild(i)->GetComponent<engine::Animation>();
    clipLibrary = engine::Object::FindObjectOfType<AnimationClipLibrary>();
    if (!clipLibrary) LOG_WARN(engine::Box(shared_from_this()), BodyTexts::NoClipLibrary);
}

// Silences whatever the Animation was playing, so that weight comes only from the strategies.
// States added later get their zero weight in GetOrCloneState.
void AnimationController::OnCreated() {
    ActorModule::OnCreated();
    if (!animation) return;
    animation->Stop();
    for (const auto& state : *animation) state->set_weight(0.0f);
}

// Names no state, where StopFades names one. Killed fades do not disable their states, since
// OnFadeStopped acts only on a finished fade.
void AnimationController::OnStop() {
    ActorModule::OnStop();
    fades->Kill(engine::Box(), std::nullopt);
}

// Falls back to an empty name, so messages logged before an actor is attached do not dereference
// null.
std::string AnimationController::ActorName() const { return Actor ? Actor->gameObject()->name() : std::string(); }

// Logs on every refusal, so ask only when something is really to be played or stopped. Being
// started is checked first; until then a missing Animation is not reported.
bool AnimationController::IsReady() const {
    const engine::Box self(std::const_pointer_cast<ActorModule>(shared_from_this()));
    if (!IsStarted) {
        LOG_INFO(self, BodyTexts::NotStarted, ActorName());
        return false;
    }
    if (animation) return true;
    LOG_WARN(self, BodyTexts::NoAnimation, ActorName());
    return false;
}

// Returns a copy, so callers cannot alter the table. An unknown id still gives a usable row: speed
// 0, looping, no fades and CallbackId 0. Id 0 stays quiet because it is the SlotId of a list that
// never set one.
AnimationSlotSettings AnimationController::GetSlotSettings(int32_t slotId) const {
    AnimationSlotSettings slot;
    if (slotTable && slotTable->Slots.TryGetValue(slotId, slot)) return slot;
    if (slotId != 0)
        LOG_INFO(engine::Box(std::const_pointer_cast<ActorModule>(shared_from_this())), BodyTexts::UnknownSlot, slotId);
    return AnimationSlotSettings{};
}

// Returns null for an empty list or an unready controller even if a handle was passed in. A list
// of only disabled choices is not empty: it goes on and yields a handle without a state.
AnimationController::Handle AnimationController::Play(const AnimationChoiceList& list, const engine::Box& playArgument,
                                                      Handle handle) {
    if (list.Choices.empty() || !IsReady()) return nullptr;
    const auto slot = GetSlotSettings(list.SlotId);
    // The row's own strategy wins over the default: slot 1 names 5 and steps, while a row with 0
    // falls to 4 and fades itself out.
    const auto& strategy = startStrategies[slot.CallbackId != 0 ? slot.CallbackId : 4];
    return PlayWith(list, slot, strategy, playArgument, std::move(handle));
}

AnimationController::Handle AnimationController::PlayWithMode(const AnimationChoiceList& list, bool mode,
                                                              const engine::Box& playArgument, Handle handle) {
    if (list.Choices.empty() || !IsReady()) return nullptr;
    const auto slot = GetSlotSettings(list.SlotId);
    // The mode matters only for rows with CallbackId 0. Neither 1 nor 2 schedules a fade-out, so a
    // state started this way runs until Stop or another play ends it.
    const auto& strategy = startStrategies[slot.CallbackId != 0 ? slot.CallbackId : (mode ? 1 : 2)];
    return PlayWith(list, slot, strategy, playArgument, std::move(handle));
}

// Updates the handle before calling the strategy, because strategies read Current and Previous
// from it. The strategy also runs when nothing changed, which is how a replay restarts and a
// crossfade advances.
AnimationController::Handle AnimationController::PlayWith(const AnimationChoiceList& list,
                                                          const AnimationSlotSettings& slot,
                                                          const AnimationStartHandler& strategy,
                                                          const engine::Box& playArgument, Handle handle) {
    // The list is stored only on the first play. Later plays choose from the list they are given,
    // but Stop and GetRemainingTime read the slot from the stored one, so keep a handle to one
    // slot.
    if (!handle) {
        handle = std::make_shared<AnimationPlayback>();
        handle->List = list;
    }
    const AnimationChoice* choice = nullptr;
    StatePtr state;
    if (list.HasAny()) {
        // The pointer leads into the caller's list, so the handle keeps a copy of the choice
        // instead.
        choice = ChooseClip(slot.ChoiceMode, list.Choices, playArgument);
        if (choice) state = GetOrCloneState(choice->ClipName.value_or(std::string()), slot.UseClipDirect,
                                    IsLive(handle->Current) ? handle->Current : nullptr);
    }
    bool changed = false;
    // Slot settings are applied only on a change. With StartEnabled false this disables the new
    // state, so StartUnlessPlaying finds it idle and starts it.
    if (!SameState(state, handle->Current)) {
        if (state) ApplySlotSettings(slot, state);
        handle->Previous = handle->Current;
        handle->Choice = choice ? std::optional<AnimationChoice>(*choice) : std::nullopt;
        handle->Current = state;
        changed = true;
    }
    strategy(slot, handle, changed, playArgument);
    return handle;
}

// Needs a non-null animation, which the play operations check through IsReady. Clones stay on the
// Animation and are reused once disabled, so their number follows how many play at the same time.
AnimationController::StatePtr AnimationController::GetOrCloneState(const std::string& clipName, bool direct,
                                                                   const StatePtr& own) {
    if (auto clipState = (*animation)[clipName]) {
        if (direct) return clipState;
        std::string candidate = clipName;
        // Tries the clip's own name, then the name with suffix 2, 3 and so on, until one has no
        // state, a disabled state or the caller's own. If the plain state and clone 2 are busy,
        // clone 3 is taken.
        for (int32_t counter = 2;; ++counter) {
            const auto existing = (*animation)[candidate];
            // The caller's own playing state is not busy for it: a replay keeps its state.
            if (!existing || !existing->enabled() || existing == own) break;
            candidate = clipName + BodyTexts::CloneInfix + std::to_string(counter);
        }
        // A new clone starts without weight, so it cannot touch the pose before a strategy raises
        // it.
        if (!(*animation)[candidate]) {
            animation->AddClip(clipState->clip(), candidate);
            (*animation)[candidate]->set_weight(0.0f);
        }
        return (*animation)[candidate];
    }
    // The clip is added under its own name, so the next request finds it on the Animation and can
    // clone it. The first library clip with the name wins.
    if (clipLibrary) {
        for (const auto& clip : clipLibrary->Clips) {
            if (!clip || clip->name() != clipName) continue;
            animation->AddClip(clip, clip->name());
            auto added = (*animation)[clip->name()];
            added->set_weight(0.0f);
            return added;
        }
    }
    LOG_ERROR(engine::Box(shared_from_this()), BodyTexts::ClipMissing, clipName);
    return nullptr;
}

// Sets the plain slot speed; StartState later multiplies in the choice's SpeedFactor.
void AnimationController::ApplySlotSettings(const AnimationSlotSettings& slot, const StatePtr& state) {
    state->set_enabled(slot.StartEnabled);
    state->set_layer(slot.Layer);
    state->set_speed(slot.Speed);
    state->set_wrapMode(static_cast<engine::WrapMode>(slot.WrapMode));
    // Without body parts, or for an id that has no part, the state is simply not restricted by
    // them.
    if (!bodyParts) return;
    for (const int32_t id : slot.MixingPartIds)
        if (auto part = bodyParts->GetPart(id, true)) state->AddMixingTransform(part, true);
}

// Does nothing for a null handle or a dropped or disabled state. IsReady comes last so that such
// calls log nothing.
void AnimationController::Stop(const Handle& handle) {
    if (!handle || !IsLive(handle->Current) || !handle->Current->enabled() || !IsReady()) return;
    FadeOut(GetSlotSettings(handle->List.SlotId), handle, false, {});
}

// The handle forgets the state at once, while the state stays enabled until its fade ends. A play
// during that time therefore gets a clone, unless the slot uses the clip directly, and the two
// blend.
void AnimationController::FadeOut(const AnimationSlotSettings& slot, const Handle& handle, bool,
                                  const engine::Box&) {
    const auto state = handle->Current;
    if (!IsLive(state)) return;
    // Must come before the new fade, which it would otherwise end as well. It also cancels a
    // waiting play-once fade-out.
    StopFades(state, slot);
    // At speed 2 a FadeOut of 0.5 takes 0.25.
    const float time = slot.FadeOut * AnimationSlotSettings::TimeScale(*state);
    if (time > 0.0f) {
        FadeWeight(state, time, 0.0f, true);
    } else {
        // Disables here because FadeWeight with no duration only sets the weight.
        state->set_weight(0.0f);
        state->set_enabled(false);
    }
    handle->Choice.reset();
    handle->Current = nullptr;
    handle->Previous = nullptr;
}

// Counts from the clip's start; the state's current time is not subtracted. A length of 2 with
// FadeOut 0.5 at speed 2 gives (2 - 0.5) / 2 = 0.75, or 1 with the fade-out included.
float AnimationController::GetRemainingTime(const Handle& handle, bool includeFadeOut) const {
    if (!handle || !IsLive(handle->Current)) return 0.0f;
    float length = handle->Current->length();
    if (!includeFadeOut) length -= GetSlotSettings(handle->List.SlotId).FadeOut;
    return length * AnimationSlotSettings::TimeScale(*handle->Current);
}

void AnimationController::FadeWeight(const StatePtr& state, float duration, float to, bool disableWhenFinished) {
    if (duration <= 0.0f) {
        state->set_weight(to);
        return;
    }
    auto tween = TweenPool::Tween(state, std::string(PropertyNames::Weight), duration, to);
    if (!tween) return;
    const ITween* key = tween.get();
    // The pool hands tweens out again: an entry left for this one is stale.
    std::erase_if(disableOnFinish_, [key](const DisableOnFinish& entry) { return entry.tween == key; });
    if (disableWhenFinished) {
        // Subscribes once, on the first fade-out. The constructor could not do it, because
        // shared_from_this needs an owning shared_ptr that does not exist yet there.
        if (!hearsFadeStops_) {
            hearsFadeStops_ = true;
            const auto owner = std::static_pointer_cast<ActorModule>(shared_from_this());
            fades->OnStopped(TweenEventHandler::FromLambda(
                owner, [this](ITween&, const TweenEventArgs& e) { OnFadeStopped(e); }));
        }
        // Recorded before the tween joins the group, so the entry is there when its stop is
        // reported.
        disableOnFinish_.push_back({key, state});
    }
    TweenGroup<engine::Box>::Add(fades, tween);
}

// Fades without an entry, such as fade-ins and crossfades, are ignored. The entry goes whatever
// the reason for the stop.
void AnimationController::OnFadeStopped(const TweenEventArgs& stop) {
    const auto entry = std::find_if(disableOnFinish_.begin(), disableOnFinish_.end(),
                                    [&stop](const DisableOnFinish& each) { return each.tween == stop.Source; });
    if (entry == disableOnFinish_.end()) return;
    // Taken out before the erase, which invalidates the iterator.
    const auto held = entry->state.lock();
    disableOnFinish_.erase(entry);
    // Only a fade that ran to its end disables; a killed, completed or rewound one leaves it enabled.
    if (stop.Value == static_cast<int32_t>(TweenStopMode::Finished) && IsLive(held)) held->set_enabled(false);
}

// Only the size of the x velocity counts, so both directions choose the same clip. Without an
// actor or orientation module the speed is 0.
float AnimationController::MeasuredSpeed() const {
    // Measured per fixed step, so an actor moved by its transform counts too.
    if (!Actor) return 0.0f;
    const auto orientation = Actor->GetModule<ActorOrientation>();
    return orientation ? std::abs(orientation->GetVelocity().x) : 0.0f;
}

// Keeps PlayWith from running a chooser on a list in which nothing can be picked.
bool AnimationChoiceList::HasAny() const {
    for (const auto& choice : Choices)
        if (choice.Enabled) return true;
    return false;
}

// The clip must not be null, since it is made into a std::string.
AnimationChoiceList AnimationChoiceList::Single(int32_t slot, const char* clip) {
    AnimationChoiceList list;
    list.SlotId = slot;
    list.Choices.push_back(AnimationChoice{true, std::string(clip), 1.0f});
    return list;
}

} // namespace skarvel

// Of a playback only List is registered; its choice and states exist only at run time.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<AnimationChoice>("skarvel.AnimationChoice")
        .Field("Enabled", &AnimationChoice::Enabled)
        .Field("ClipName", &AnimationChoice::ClipName)
        .Field("SpeedFactor", &AnimationChoice::SpeedFactor);
    engine::Registration::Struct<AnimationChoiceList>("skarvel.AnimationChoiceList")
        .Field("Choices", &AnimationChoiceList::Choices)
        .Field("SlotId", &AnimationChoiceList::SlotId);
    engine::Registration::Class<AnimationPlayback>("skarvel.AnimationPlayback")
        .Field("List", &AnimationPlayback::List)
        .Constructor<>();
    engine::Registration::Class<AnimationController>("skarvel.AnimationController")
        .Base<ActorModule>()
        .Field("bodyParts", &AnimationController::bodyParts, {.attributes = InjectAttribute::Mark()})
        .Constructor<>();
}
