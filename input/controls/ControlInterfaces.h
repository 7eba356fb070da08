#pragma once
// What a control can answer. The parameterless forms are mode 0 without claiming.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace skarvel {

class IButtonControl {
public:
    virtual ~IButtonControl() = default;
    virtual bool GetButton() = 0;
    virtual bool GetButton(int32_t mode) = 0;
};

class IAxisControl {
public:
    virtual ~IAxisControl() = default;
    virtual float GetAxis() = 0;
    virtual float GetAxis(int32_t mode) = 0;
};

class IVectorControl {
public:
    virtual ~IVectorControl() = default;
    virtual engine::Vector2 GetVector() = 0;
    virtual engine::Vector2 GetVector(int32_t mode) = 0;
};

} // namespace skarvel
