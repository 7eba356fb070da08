#pragma once
// Base of the UI toolkit's components: scripts that hear about changes of their
// rectangle and of their place in the hierarchy.

#include "engine/scene/MonoBehaviour.h"

namespace engine {

class UIBehaviour : public MonoBehaviour {
public:
    /// Whether the component takes part in the UI (active and enabled).
    virtual bool IsActive() const { return isActiveAndEnabled(); }

protected:
    UIBehaviour() = default;
    /// The object's RectTransform changed size.
    virtual void OnRectTransformDimensionsChange() {}
    /// The object's transform (or one above it) got a new parent.
    virtual void OnTransformParentChanged() {}

private:
    void OnEngineParentChanged() final { OnTransformParentChanged(); }
    void OnEngineRectChanged() final { OnRectTransformDimensionsChange(); }
};

} // namespace engine
