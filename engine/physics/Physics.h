#pragma once
// The physics facade as game code reads it; the world behind it comes with the physics layer.

#include "engine/math/Vector3.h"

namespace engine {

class Physics {
public:
    /// Acceleration applied to every body that uses gravity, in metres per second squared.
    static Vector3 gravity();
    /// Changes the world's gravity.
    static void set_gravity(Vector3 value);
};

} // namespace engine
