/*
 * Finds the component of an object that implements IHealthTarget by passing the search to
 * ComponentUtil; a null component gives a null result before its object is read.
 */
#include "actors/components/ActorLookup.h"

#include "core/objects/ComponentUtil.h"

namespace skarvel {

engine::Ref<IHealthTarget> ActorLookup::FindImplementer(const engine::Ref<engine::GameObject>& object) {
    return ComponentUtil::FindImplementer<IHealthTarget>(object);
}

engine::Ref<IHealthTarget> ActorLookup::FindImplementerOnObject(const engine::Ref<engine::Component>& component) {
    return component ? FindImplementer(component->gameObject()) : engine::Ref<IHealthTarget>();
}

} // namespace skarvel
