#pragma once

namespace skarvel {

/// An effect whose strength follows the actor's health: an on/off flag and two value
/// pairs, P (values 0 and 1) and Q (values 2 and 3).
class ILevelScaledEffect {
public:
    virtual ~ILevelScaledEffect() = default;
    virtual bool EffectOn() const = 0;
    virtual void set_EffectOn(bool on) = 0;
    virtual float EffectValue(int index) const = 0;
    virtual void set_EffectValue(int index, float value) = 0;
};

} // namespace skarvel
