#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace skarvel {

/// A component that gives its object tags and that can be a member of the object groups.
class ITagSource {
public:
    virtual ~ITagSource() = default;
    /// True while the component exists.
    virtual bool IsAlive() const = 0;
    /// The component's tags, in order.
    virtual std::vector<std::string> GetTags() const = 0;
    virtual engine::Ref<engine::Transform> GetTransform() const = 0;
    virtual const std::vector<engine::Ref<engine::Collider>>& GetColliders() = 0;
    /// World position of the transform.
    virtual engine::Vector3 Position() const = 0;
    virtual float Radius() const = 0;
    virtual void set_Radius(float value) = 0;
};

} // namespace skarvel
