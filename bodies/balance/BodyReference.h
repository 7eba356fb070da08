#pragma once
// Marks the node whose up axis is the body's up: a creature's root may be turned to face
// its side, so the balance reads uprightness from this node instead.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class BodyReference : public engine::MonoBehaviour {
public:
    BodyReference() = default;
};

} // namespace skarvel
