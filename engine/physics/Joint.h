#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Base of the joints that connect rigid bodies; the physics layer gives it its settings and constraint.
class Joint : public Component {
protected:
    Joint() = default;
};

} // namespace engine
