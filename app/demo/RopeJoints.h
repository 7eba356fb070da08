#pragma once
// A demo rope's joints (scene files do not describe joints): each body below the object
// hangs by a hinge about z from the one before, the first from the object's own position;
// the last can be held where it starts too, so the rope is strung between two points.
// A kinematic body is a fixed point the next body hangs from, and a chain's links hang
// by configurable joints (what a weakening chain cuts) instead of hinges.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class RopeJoints : public engine::MonoBehaviour {
public:
    /// Whether the last link is also held to the world where it starts.
    bool holdLast = false;
    /// Configurable joints, free to swing about z and held by a soft spring, instead of hinges.
    bool configurable = false;

    void Awake() override;
};

} // namespace skarvel
