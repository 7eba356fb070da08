#pragma once
// The geometry a mesh collider is built from: vertices and triangles as index triples.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct CollisionMesh {
    /// The mesh's name.
    std::string name;
    /// Vertex positions in the mesh's local space.
    std::vector<Vector3> vertices;
    /// Three vertex indices per triangle.
    std::vector<int32_t> triangles;
};

} // namespace engine
