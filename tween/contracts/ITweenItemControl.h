#pragma once

#include "engine/object/Ref.h"
#include "engine/lang/Box.h"
#include "tween/contracts/ITweenHost.h"

namespace skarvel {

class ITweenItem;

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
    /// One step; true while the tween keeps running.
    virtual bool Update() = 0;
};

} // namespace skarvel
