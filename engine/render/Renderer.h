#pragma once
// Base of the components that draw something: materials, world bounds and the
// visibility the render phase computes against every camera's frustum.

#include <array>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Renderer : public Behaviour {
public:
    /// World-space bounds of what the renderer draws.
    Bounds bounds() const;
    /// Whether any camera saw the renderer in the last render phase.
    bool isVisible() const;

    /// The first shared material, or null.
    Ref<Material> sharedMaterial() const;
    void set_sharedMaterial(const Ref<Material>& value);
    /// The shared materials.
    std::vector<Ref<Material>> sharedMaterials() const;
    void set_sharedMaterials(const std::vector<Ref<Material>>& value);
    /// The first material, copied for this renderer on first access (as the engine does).
    Ref<Material> material();
    void set_material(const Ref<Material>& value) { set_sharedMaterial(value); }
    /// Every material, each copied for this renderer on first access.
    std::vector<Ref<Material>> materials();

    /// True when the renderer is enabled, on an active object, on a layer in mask and inside the planes.
    bool IsSeenBy(const std::array<Plane, 6>& planes, int32_t mask) const;
    /// Visibility bookkeeping of the render phase.
    void BeginVisibility() { seenThisFrame_ = false; }
    void MarkVisible() { seenThisFrame_ = true; }
    /// Applies the frame's visibility and tells the object's scripts when it changed.
    void EndVisibility();

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

protected:
    Renderer() = default;
    /// The bounds in local space of what is drawn.
    virtual Bounds LocalBounds() const = 0;
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    void SetVisible(bool visible);
    // Replaces the shared material at index by a copy of this renderer's own, once.
    void Instance(size_t index);

    std::vector<Ref<Material>> materials_;
    std::vector<bool> instanced_;
    bool visible_ = false;
    bool seenThisFrame_ = false;
};

} // namespace engine
