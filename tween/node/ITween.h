#pragma once
// A node of the tween tree. Every setting is unset until set and then read from
// the parent chain; -1 is a set value that stops inheritance.

#include <cstdint>

#include "tween/ease/EaseFunction.h"
#include "tween/node/ITweenInternal.h"
#include "tween/node/TweenEventHandler.h"

namespace skarvel {

class TweenNode;

class ITween {
public:
    virtual ~ITween() = default;

    /// Pooling policy (0x02 finished tweens, 0x04 idle groups, -1 never); 0 when unset.
    virtual int32_t PoolFlags() const = 0;
    virtual void set_PoolFlags(int32_t value) = 0;
    /// Number of holders of this node (not inherited); reaching 0 recycles it.
    virtual int32_t ActiveCount() const = 0;
    virtual void set_ActiveCount(int32_t value) = 0;
    /// Seconds; NaN when unset.
    virtual float Duration() const = 0;
    virtual void set_Duration(float value) = 0;
    /// Easing curve; null when unset.
    virtual const EaseFunction& Ease() const = 0;
    virtual void set_Ease(const EaseFunction& value) = 0;
    /// Step phase and clock bits; 0 when unset.
    virtual int32_t UpdateFlags() const = 0;
    virtual void set_UpdateFlags(int32_t value) = 0;
    /// Seconds before the animation starts; NaN when unset.
    virtual float Delay() const = 0;
    virtual void set_Delay(float value) = 0;
    /// Conflict policy bits (validated on set); 0 when unset, -1 never claims.
    virtual int32_t ConflictFlags() const = 0;
    virtual void set_ConflictFlags(int32_t value) = 0;

    /// Raised when a tween begins.
    virtual void add_Started(const TweenEventHandler& handler) = 0;
    virtual void remove_Started(const TweenEventHandler& handler) = 0;
    /// Raised when a tween starts playing.
    virtual void add_Playing(const TweenEventHandler& handler) = 0;
    virtual void remove_Playing(const TweenEventHandler& handler) = 0;
    /// Raised after each value write.
    virtual void add_Updated(const TweenEventHandler& handler) = 0;
    virtual void remove_Updated(const TweenEventHandler& handler) = 0;
    /// Raised when a tween stops; Value holds the stop mode.
    virtual void add_Stopped(const TweenEventHandler& handler) = 0;
    virtual void remove_Stopped(const TweenEventHandler& handler) = 0;
    /// Raised when a tween fails; Data holds the message.
    virtual void add_Failed(const TweenEventHandler& handler) = 0;
    virtual void remove_Failed(const TweenEventHandler& handler) = 0;

    /// Lowest log level written (1 info, 2 warning, 3 error); 0 when unset.
    virtual int32_t MinLogLevel() const = 0;
    virtual void set_MinLogLevel(int32_t value) = 0;

    /// The node itself, seen through its engine-side members.
    virtual ITweenInternal& Internal() = 0;
    /// The node as the tree's own node class (without a cast), or null for another implementation.
    virtual TweenNode* AsNode() noexcept { return nullptr; }
};

} // namespace skarvel
