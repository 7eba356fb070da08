#pragma once

#include "engine/object/Ref.h"
#include "engine/lang/Box.h"
#include "tween/contracts/ITweenHost.h"
#include "tween/contracts/TweenClocks.h"

namespace skarvel {

class ITweenItem;

/// Steps the tween that item is at the clocks of the group's step; true while it keeps running.
using TweenStepFunction = bool (*)(ITweenItem& item, const TweenClocks& now);

/// What groups and the pool drive on a tween.
class ITweenItemControl {
public:
    virtual ~ITweenItemControl() = default;
    /// The host the tween runs under; null until a group adds it, and once the host is destroyed.
    virtual const engine::Ref<ITweenHost>& Host() const = 0;
    virtual void set_Host(const engine::Ref<ITweenHost>& host) = 0;
    /// The target as an object.
    virtual engine::Box TargetObject() const = 0;
    /// Converts to the tween's target type; InvalidCastError for another type.
    virtual void set_TargetObject(const engine::Box& target) = 0;
    /// Called on an older tween of the same target and property when a newer one claims it.
    virtual void ResolveConflict(ITweenItem& newer) = 0;
    /// Back to the fresh state, for reuse.
    virtual void Reset() = 0;
    /// One step at the clocks now; true while the tween keeps running.
    virtual bool Update() = 0;
    /// What a group calls to step this tween (given as its ITweenItem): one direct call per tween per step,
    /// with the clocks read once for the whole step. The same step as Update.
    virtual TweenStepFunction StepFunction() const = 0;
};

} // namespace skarvel
