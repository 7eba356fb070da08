#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

/// Fades, disables and hides from raycasts a whole UI subtree.
class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;

    /// Opacity multiplied into every graphic below (0..1).
    float alpha() const;
    void set_alpha(float value);
    /// Whether the controls below accept input.
    bool interactable() const;
    void set_interactable(bool value);
    /// Whether the graphics below catch raycasts.
    bool blocksRaycasts() const;
    void set_blocksRaycasts(bool value);
    /// Whether groups above this one are ignored.
    bool ignoreParentGroups() const;
    void set_ignoreParentGroups(bool value);

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
