/*
 * Guards a component's enabled flag behind the dead-object check and hands changes to Lifecycle,
 * which runs the callbacks they cause.
 */
#include "engine/scene/Behaviour.h"

#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

bool Behaviour::enabled() const {
    ThrowIfDead();
    return enabled_;
}

void Behaviour::set_enabled(bool value) {
    ThrowIfDead();
    Lifecycle::SetEnabled(*this, value);
}

bool Behaviour::isActiveAndEnabled() const {
    ThrowIfDead();
    return enabled_ && OwnerUnchecked() && OwnerUnchecked()->ActiveInHierarchyUnchecked();
}

void Behaviour::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Component::CopyFieldsFrom(source, remap);
    // Writes the flag directly, so copying triggers no enable or disable callback here; the cast
    // relies on source being of the same class.
    enabled_ = static_cast<const Behaviour&>(source).enabled_;
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::Behaviour>("engine.Behaviour").Base<engine::Component>();
}
