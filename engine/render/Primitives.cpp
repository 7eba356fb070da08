// GameObject::CreatePrimitive lives with the meshes it builds.
#include <array>
#include <vector>

#include "engine/lang/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveType.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Four corners per face so every face has its own texture coordinates.
Ref<Mesh> CubeMesh() {
    // The vectors u and v span the face along its texture axes. In each entry u cross v points
    // opposite to the normal, which the index order below relies on.
    struct Face {
        Vector3 normal, u, v;
    };
    const std::array<Face, 6> faces{{{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                                     {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                     {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                     {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                                     {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}}};
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int32_t> triangles;
    for (const Face& face : faces) {
        const auto base = static_cast<int32_t>(vertices.size());
        for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
            // For the first face, corner (1, 0) gives (0.5, -0.5, -0.5): half a unit out along the
            // normal and half a unit to each side.
            vertices.push_back(face.normal * 0.5f + face.u * (corner.x - 0.5f) + face.v * (corner.y - 0.5f));
            normals.push_back(face.normal);
            uv.push_back(corner);
        }
        // The second face starts at base 4 and adds 4, 6, 5, 4, 7, 6. This winding makes the cross
        // product in RecalculateNormals point along the face normal.
        for (int32_t index : {0, 2, 1, 0, 3, 2}) triangles.push_back(base + index);
    }
    auto mesh = Mesh::Create();
    mesh->set_name("Cube");
    // Positions go first, since the normals, texture coordinates and indices are checked against
    // their count.
    mesh->set_vertices(vertices);
    mesh->set_normals(normals);
    mesh->set_uv(uv);
    mesh->set_triangles(triangles);
    return mesh;
}

// A unit square in the xy plane, facing negative z.
Ref<Mesh> QuadMesh() {
    auto mesh = Mesh::Create();
    mesh->set_name("Quad");
    mesh->set_vertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The same winding as a cube face; its cross product points to negative z, matching the
    // normals above.
    mesh->set_triangles({0, 2, 1, 0, 3, 2});
    return mesh;
}
} // namespace

Ref<GameObject> GameObject::CreatePrimitive(PrimitiveType type) {
    // Checked before anything is created, so a refused type leaves no object behind.
    if (type != PrimitiveType::Cube && type != PrimitiveType::Quad)
        throw ArgumentError("Only the cube and quad primitives are built.", "type");
    auto object = Create(type == PrimitiveType::Cube ? "Cube" : "Quad");
    // Each call builds a new mesh and material, so editing those of one primitive does not change
    // another.
    object->AddComponent<MeshFilter>()->set_sharedMesh(type == PrimitiveType::Cube ? CubeMesh() : QuadMesh());
    auto material = Material::Create(Shader::Find("Standard"));
    material->set_name("Default-Material");
    object->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
    return object;
}

} // namespace engine
