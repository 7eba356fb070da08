/*
 * Holds a renderer's materials and visibility, and decides whether its world box falls within a
 * camera's planes. The frame's marks reach SetVisible through EndVisibility, and scripts are
 * called only when the state changes. materials_ and instanced_ run in parallel: the shared
 * getters return what is stored, while material and materials first replace shared entries with
 * private copies. Enabling and disabling the component enters it in RenderSystem and takes it out.
 */
#include "engine/render/Renderer.h"

#include <limits>

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RemapTable.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
    ThrowIfDead();
    const Bounds local = LocalBounds();
    const Matrix4x4 toWorld = OwnerUnchecked()->TransformUnchecked().localToWorldMatrix();
    const Vector3 c = local.center();
    const Vector3 e = local.extents();
    // Culling asks for this every frame: span the corners once rather than regrowing the box per corner.
    Vector3 lo = toWorld.MultiplyPoint3x4(c);
    // Starting from the centre is harmless: it stays inside the transformed corners, so it cannot
    // widen the box.
    Vector3 hi = lo;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the signs: i = 5 gives +x, -y, +z.
        const Vector3 point = toWorld.MultiplyPoint3x4(
            Vector3(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)));
        lo = Vector3::Min(lo, point);
        hi = Vector3::Max(hi, point);
    }
    Bounds world;
    world.SetMinMax(lo, hi);
    return world;
}

bool Renderer::isVisible() const {
    ThrowIfDead();
    return visible_;
}

Ref<Material> Renderer::sharedMaterial() const {
    ThrowIfDead();
    return materials_.empty() ? Ref<Material>() : materials_.front();
}

void Renderer::set_sharedMaterial(const Ref<Material>& value) {
    ThrowIfDead();
    if (materials_.empty()) {
        materials_.push_back(value);
        instanced_.push_back(false);
    } else {
        materials_.front() = value;
        // The new material counts as shared, so the next call to material() copies it rather than
        // letting the caller edit the original.
        instanced_.front() = false;
    }
}

std::vector<Ref<Material>> Renderer::sharedMaterials() const {
    ThrowIfDead();
    return materials_;
}

void Renderer::set_sharedMaterials(const std::vector<Ref<Material>>& value) {
    ThrowIfDead();
    materials_ = value;
    instanced_.assign(value.size(), false);
}

void Renderer::Instance(size_t index) {
    // An entry is copied once, so repeated calls return the same instance; a null entry stays
    // null.
    if (instanced_[index] || !materials_[index]) return;
    const auto source = materials_[index];
    // The copy takes the slot, so it is what gets drawn and what sharedMaterial returns from now
    // on.
    materials_[index] = Material::Create(source);
    materials_[index]->set_name(source->name() + " (Instance)");
    instanced_[index] = true;
}

Ref<Material> Renderer::material() {
    ThrowIfDead();
    if (materials_.empty() || !materials_.front()) return {};
    Instance(0);
    return materials_.front();
}

std::vector<Ref<Material>> Renderer::materials() {
    ThrowIfDead();
    for (size_t i = 0; i < materials_.size(); ++i) Instance(i);
    return materials_;
}

bool Renderer::IsSeenBy(const std::array<Plane, 6>& planes, int32_t mask) const {
    if (!IsAlive() || !isActiveAndEnabled()) return false;
    // The mask has one bit per layer: layer 3 needs the bit of value 8.
    if ((mask & (1 << OwnerUnchecked()->layer())) == 0) return false;
    const Bounds world = bounds();
    const Vector3 c = world.center();
    const Vector3 e = world.extents();
    for (const auto& plane : planes) {
        const Vector3 n = plane.normal();
        // The corner farthest along the normal decides whether the box is wholly outside.
        const Vector3 far(c.x + (n.x >= 0 ? e.x : -e.x), c.y + (n.y >= 0 ? e.y : -e.y), c.z + (n.z >= 0 ? e.z : -e.z));
        // Normals point into the frustum. For a plane at x = 0 facing +x, a box centred at x = -2
        // with extent 1 reaches -1 and is rejected; with extent 3 it reaches 1 and passes. Planes
        // are tested one at a time, so a box just outside a frustum corner can still pass.
        if (plane.GetDistanceToPoint(far) < 0.0f) return false;
    }
    return true;
}

void Renderer::EndVisibility() { SetVisible(seenThisFrame_); }

void Renderer::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Set before the scripts run, so they read the new state from isVisible.
    visible_ = visible;
    // A script may destroy this renderer during the loop; this keeps its memory valid until the
    // end.
    auto hold = shared_from_this();
    GameObject* object = OwnerUnchecked();
    if (!object) return;
    // The engine tells every script of the object, enabled or not.
    for (const auto& script : object->GetComponents<MonoBehaviour>())
        if (script) Lifecycle::Call(*script, visible ? ScriptCallback::OnBecameVisible : ScriptCallback::OnBecameInvisible);
}

void Renderer::OnEngineEnable() { RenderSystem::Get().Add(*this); }

void Renderer::OnEngineDisable() {
    RenderSystem::Get().Remove(*this);
    // Later frames no longer reach a removed renderer, so it must turn invisible here or it would
    // stay visible while disabled.
    SetVisible(false);
}

void Renderer::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Behaviour::CopyFieldsFrom(source, remap);
    if (const auto* from = dynamic_cast<const Renderer*>(&source)) {
        materials_ = from->materials_;
        // The copy shares the source's materials, even its private instances, so its flags start
        // false and its first material() call makes its own.
        instanced_.assign(materials_.size(), false);
    }
}

} // namespace engine
