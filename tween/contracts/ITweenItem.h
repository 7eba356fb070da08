#pragma once

#include <string>

#include "engine/lang/Box.h"
#include "engine/lang/Type.h"
#include "tween/contracts/TweenTargetKey.h"
#include "tween/property/PropertyIds.h"

namespace skarvel {

class ITween;
class ITweenItemControl;

/// What groups, the pool and the accessors need of a tween.
class ITweenItem {
public:
    virtual ~ITweenItem() = default;
    /// The tween's own settings node.
    virtual ITween& Settings() = 0;
    /// The animated object.
    virtual engine::Box TargetObject() const = 0;
    /// The property identifier that conflicts and filters compare (ordinal).
    virtual const std::string& PropertyName() const = 0;
    /// The target as the host's index files it; it must agree with TargetObject's hash and equality.
    virtual TweenTargetKey TargetKey() const { return TweenTargetKey{TargetObject().GetHashCode()}; }
    /// The interned PropertyName (PropertyIds); claims compare it instead of the text.
    virtual uint32_t PropertyId() const { return PropertyIds::Of(PropertyName()); }
    /// The target type argument; with ValueType the pool key.
    virtual engine::Type TargetType() const = 0;
    /// The value type argument.
    virtual engine::Type ValueType() const = 0;
    /// Start of the animation on the tween's clock.
    virtual float StartTime() const = 0;
    /// Start of the animation on the unscaled clock.
    virtual float UnscaledStartTime() const = 0;
    /// Duration in unscaled seconds.
    virtual float UnscaledDuration() const = 0;
    /// Resolves and checks the accessors; applyNow also writes the start value. True when ready.
    virtual bool Prepare(bool applyNow) = 0;
    /// Stops, leaving the value.
    virtual void Kill() = 0;
    /// Stops, writing the end value.
    virtual void Complete() = 0;
    /// Stops, writing the start value.
    virtual void Rewind() = 0;
    /// The control side of the same tween.
    virtual ITweenItemControl& Control() = 0;
};

} // namespace skarvel
