#pragma once
// A collider's geometry in its transform's unscaled local space, as the physics layer builds it.

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

struct ColliderShape {
    /// The primitive.
    enum class Kind : uint8_t { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

    /// Which primitive.
    Kind kind = Kind::Box;
    /// Centre of the shape in local space.
    Vector3 center;
    /// Full size of a box.
    Vector3 size = Vector3::one();
    /// Radius of a sphere or capsule.
    float radius = 0.5f;
    /// Total height of a capsule, caps included.
    float height = 2.0f;
    /// The capsule's axis: 0 x, 1 y, 2 z.
    int32_t direction = 1;
    /// The geometry of a mesh shape.
    std::shared_ptr<const CollisionMesh> mesh;
};

} // namespace engine
