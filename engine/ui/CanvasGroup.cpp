#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/content/ComponentType.h"

namespace engine {

namespace {
[[maybe_unused]] const bool registered = [] {
    ComponentTypes::Register<CanvasGroup>("engine.CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::set_ignoreParentGroups);
    return true;
}();
} // namespace

float CanvasGroup::alpha() const {
    ThrowIfDead();
    return alpha_;
}
void CanvasGroup::set_alpha(float value) {
    ThrowIfDead();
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
    if (const auto* from = dynamic_cast<const CanvasGroup*>(&source)) {
        alpha_ = from->alpha_;
        interactable_ = from->interactable_;
        blocksRaycasts_ = from->blocksRaycasts_;
        ignoreParentGroups_ = from->ignoreParentGroups_;
    }
}

} // namespace engine
