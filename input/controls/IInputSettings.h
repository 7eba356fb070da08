#pragma once

namespace skarvel {

/// The settings a control falls back to where its own value is negative.
class IInputSettings {
public:
    virtual ~IInputSettings() = default;
    virtual float Threshold() const = 0;
    virtual float DeadZone() const = 0;
    virtual float Sensitivity() const = 0;
    virtual float Gravity() const = 0;
    virtual float RepeatDelay() const = 0;
    virtual float RepeatInterval() const = 0;
};

} // namespace skarvel
