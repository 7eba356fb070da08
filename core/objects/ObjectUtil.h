#pragma once

#include <string>

#include "engine/object/Ref.h"

namespace skarvel {

/// Small helpers over engine objects.
class ObjectUtil {
public:
    /// The object's instance id as decimal text.
    static std::string GetInstanceIdString(const engine::Ref<engine::Object>& object);
};

} // namespace skarvel
