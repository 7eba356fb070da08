#pragma once
// Collects the vertex data of a procedural mesh in growable lists and writes it
// into an engine mesh in one call. Positions and triangles are always kept; the
// other channels exist once switched on. Clear keeps the lists' storage.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"
#include "engine/render/Mesh.h"

namespace skarvel {

class MeshBuilder {
public:
    MeshBuilder() = default;

    /// Sets the expected vertex count and grows every present list to it (triangles: three times it).
    void Reserve(int32_t vertexCount);
    /// Switch a channel on with storage for capacity vertices (negative: the builder's capacity).
    MeshBuilder& UseColors(int32_t capacity = -1);
    MeshBuilder& UseNormals(int32_t capacity = -1);
    MeshBuilder& UseTangents(int32_t capacity = -1);
    MeshBuilder& UseUV0(int32_t capacity = -1);
    MeshBuilder& UseUV1(int32_t capacity = -1);
    MeshBuilder& UseUV2(int32_t capacity = -1);
    MeshBuilder& UseUV3(int32_t capacity = -1);
    /// Writes the data into mesh (cleared first) or into a new mesh, and returns it.
    engine::Ref<engine::Mesh> ToMesh(const engine::Ref<engine::Mesh>& mesh = {}) const;
    /// Empties every present list; storage and switched-on channels stay.
    void Clear();

    std::vector<engine::Vector3> vertices;                  ///< vertex positions
    std::vector<int32_t> triangles;                         ///< three indices per triangle
    std::optional<std::vector<engine::Color32>> colors;     ///< after UseColors
    std::optional<std::vector<engine::Vector3>> normals;    ///< after UseNormals
    std::optional<std::vector<engine::Vector4>> tangents;   ///< after UseTangents
    std::optional<std::vector<engine::Vector2>> uv0;        ///< after UseUV0
    std::optional<std::vector<engine::Vector2>> uv1;        ///< after UseUV1
    std::optional<std::vector<engine::Vector2>> uv2;        ///< after UseUV2
    std::optional<std::vector<engine::Vector2>> uv3;        ///< after UseUV3
    int32_t capacity = 50;                                  ///< expected vertex count

private:
    template <class T>
    MeshBuilder& Use(std::optional<std::vector<T>>& channel, int32_t wanted);
};

} // namespace skarvel
