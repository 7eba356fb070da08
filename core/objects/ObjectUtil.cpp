/*
 * Formats an instance id as text; the caller passes an existing object.
 */
#include "core/objects/ObjectUtil.h"

namespace skarvel {

std::string ObjectUtil::GetInstanceIdString(const engine::Ref<engine::Object>& object) {
    return std::to_string(object->GetInstanceID());
}

} // namespace skarvel
