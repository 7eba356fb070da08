#pragma once
// The scheduled voice's fades: a linear tween of the owner's fade property, every
// frame in unscaled time, with the volume applied again after each step.

#include <string>

#include "audio/AudioTexts.h"
#include "audio/FadeFlags.h"
#include "tween/ease/Easing.h"
#include "tween/host/Tweens.h"

namespace skarvel {

/// Tweens owner's fade property to `to` over duration; null when no tween was made.
template <class T, void (T::*Apply)()>
auto StartScheduledFade(const engine::Ref<T>& owner, float duration, float to) {
    auto tween = Tweens::To<float>(owner, std::string(AudioTexts::FadeProperty), duration, to);
    if (tween)
        tween->SetEase(Easing::Linear())
            .SetUpdateFlags(kScheduledFadeUpdateFlags)
            .OnUpdated(TweenEventHandler::FromLambda(owner, [owner](ITween&, const TweenEventArgs&) { (owner.Get()->*Apply)(); }));
    return tween;
}

} // namespace skarvel
