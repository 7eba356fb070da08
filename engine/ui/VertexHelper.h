#pragma once
// Collects the vertices and triangles of a graphic while it builds its geometry.

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class VertexHelper {
public:
    VertexHelper() = default;

    /// Drops every vertex and triangle.
    void Clear();
    /// Number of vertices so far.
    int32_t currentVertCount() const { return static_cast<int32_t>(vertices_.size()); }
    /// Number of triangle indices so far.
    int32_t currentIndexCount() const { return static_cast<int32_t>(indices_.size()); }
    /// Adds a vertex.
    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0);
    void AddVert(const UIVertex& vertex);
    /// Adds a triangle of vertex indices; ArgumentOutOfRangeError for an index not added yet.
    void AddTriangle(int32_t idx0, int32_t idx1, int32_t idx2);
    /// Adds four vertices and the two triangles of their quad.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    /// Reads and replaces a vertex.
    void PopulateUIVertex(UIVertex& vertex, int32_t i) const;
    void SetUIVertex(const UIVertex& vertex, int32_t i);
    /// Writes the geometry into a mesh.
    void FillMesh(Mesh& mesh) const;
    /// The geometry as collected.
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int32_t> indices_;
};

} // namespace engine
