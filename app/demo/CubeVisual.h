#pragma once
// A demo object's look: a coloured box drawn under it, so snapshots show the scene.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CubeVisual : public engine::MonoBehaviour {
public:
    /// The box's colour.
    engine::Color color = engine::Color::white();
    /// The box's size in world units.
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    /// Where the box sits relative to the object.
    engine::Vector3 offset;

    void Awake() override;
};

} // namespace skarvel
