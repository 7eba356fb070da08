#pragma once
// A demo rope's joints (scene files do not describe joints): each body below the object
// hangs by a hinge about z from the one before, the first from the object's own position;
// the last can be held where it starts too, so the rope is strung between two points.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class RopeJoints : public engine::MonoBehaviour {
public:
    /// Whether the last link is also held to the world where it starts.
    bool holdLast = false;

    void Awake() override;
};

} // namespace skarvel
