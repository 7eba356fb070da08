#pragma once
// A component that knows where its actor is heading: the first one on the actor steers
// the lean of its body.

#include "engine/math/Vector3.h"

namespace skarvel {

class ISteeringGoal {
public:
    virtual ~ISteeringGoal() = default;
    /// The world point steered to; zero means none.
    virtual engine::Vector3 SteeringGoal() const = 0;
};

} // namespace skarvel
