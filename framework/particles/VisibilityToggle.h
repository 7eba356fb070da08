#pragma once
// A base behaviour that is enabled only while its object's renderer is seen by a camera,
// so that what derives from it does its per-frame work only while visible.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class VisibilityToggle : public engine::MonoBehaviour {
public:
    /// Enables this behaviour.
    void OnBecameVisible() override;
    /// Disables this behaviour.
    void OnBecameInvisible() override;
    /// Takes the renderer's visibility once; without a renderer the behaviour stays enabled.
    void Start() override;
};

} // namespace skarvel
