/*
 * Stores the four settings of a canvas group and publishes them for reflection. The setters only
 * keep the value and notify nobody; Graphic::Raycast reads the enabled groups as it climbs the
 * hierarchy, so a change to blocksRaycasts or ignoreParentGroups counts from the next raycast.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"

namespace engine {

float CanvasGroup::alpha() const {
    ThrowIfDead();
    return alpha_;
}
void CanvasGroup::set_alpha(float value) {
    ThrowIfDead();
    // Keeps the stored opacity within 0..1: 1.7 becomes 1 and -0.2 becomes 0.
    alpha_ = Mathf::Clamp01(value);
}
bool CanvasGroup::interactable() const {
    ThrowIfDead();
    return interactable_;
}
void CanvasGroup::set_interactable(bool value) {
    ThrowIfDead();
    interactable_ = value;
}
bool CanvasGroup::blocksRaycasts() const {
    ThrowIfDead();
    return blocksRaycasts_;
}
void CanvasGroup::set_blocksRaycasts(bool value) {
    ThrowIfDead();
    blocksRaycasts_ = value;
}
bool CanvasGroup::ignoreParentGroups() const {
    ThrowIfDead();
    return ignoreParentGroups_;
}
void CanvasGroup::set_ignoreParentGroups(bool value) {
    ThrowIfDead();
    ignoreParentGroups_ = value;
}

void CanvasGroup::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Behaviour::CopyFieldsFrom(source, remap);
    // A source of another type leaves these four fields unchanged. They are plain values, so remap
    // has nothing to translate here.
    if (const auto* from = dynamic_cast<const CanvasGroup*>(&source)) {
        alpha_ = from->alpha_;
        interactable_ = from->interactable_;
        blocksRaycasts_ = from->blocksRaycasts_;
        ignoreParentGroups_ = from->ignoreParentGroups_;
    }
}

} // namespace engine

// Alpha is bound to its setter, not to the raw field, so a value written through it is clamped
// too.
ENGINE_REGISTRATION {
    engine::Registration::Class<engine::CanvasGroup>("engine.CanvasGroup")
        .Base<engine::Behaviour>()
        .StoredProperty("alpha", &engine::CanvasGroup::alpha, &engine::CanvasGroup::set_alpha)
        .StoredProperty("interactable", &engine::CanvasGroup::interactable, &engine::CanvasGroup::set_interactable)
        .StoredProperty("blocksRaycasts", &engine::CanvasGroup::blocksRaycasts, &engine::CanvasGroup::set_blocksRaycasts)
        .StoredProperty("ignoreParentGroups", &engine::CanvasGroup::ignoreParentGroups, &engine::CanvasGroup::set_ignoreParentGroups);
}
