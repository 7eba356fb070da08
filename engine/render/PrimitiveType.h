#pragma once

#include <cstdint>

namespace engine {

/// The built-in meshes of GameObject::CreatePrimitive, with the engine's values.
enum class PrimitiveType : int32_t { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

} // namespace engine
