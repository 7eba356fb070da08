/*
 * Collects vertices and index triples, then hands them out as lists or as a mesh. Every stored
 * index refers to an existing vertex: AddTriangle checks it on entry, and vertices are removed
 * only by Clear, which drops the indices as well.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/lang/Exceptions.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

// Normal and tangent keep the defaults of UIVertex.
void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
    UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
    vertices_.push_back(vertex);
}

void VertexHelper::AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }

void VertexHelper::AddTriangle(int32_t idx0, int32_t idx1, int32_t idx2) {
    // All three indices are checked before any is stored, so a failed call adds nothing. With 4
    // vertices, 0 to 3 pass and 4 throws.
    for (int32_t index : {idx0, idx1, idx2})
        if (index < 0 || index >= currentVertCount())
            throw ArgumentOutOfRangeError("index", "A triangle refers to a vertex that was not added.");
    indices_.insert(indices_.end(), {idx0, idx1, idx2});
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Taken before the vertices are added, so quads can be stacked: a second quad starts at 4 and
    // yields triangles 4, 5, 6 and 6, 7, 4.
    const int32_t start = currentVertCount();
    for (const auto& vertex : quad) AddVert(vertex);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// Hands out a copy; changes to it take effect only through SetUIVertex.
void VertexHelper::PopulateUIVertex(UIVertex& vertex, int32_t i) const {
    if (i < 0 || i >= currentVertCount()) throw ArgumentOutOfRangeError("i");
    vertex = vertices_[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int32_t i) {
    if (i < 0 || i >= currentVertCount()) throw ArgumentOutOfRangeError("i");
    vertices_[static_cast<size_t>(i)] = vertex;
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    std::vector<Vector3> positions, normals;
    std::vector<Vector4> tangents;
    std::vector<Color32> colors;
    std::array<std::vector<Vector2>, 4> uvs;
    // Each vertex adds one entry to every array, which keeps them equally long.
    for (const auto& v : vertices_) {
        positions.push_back(v.position);
        normals.push_back(v.normal);
        tangents.push_back(v.tangent);
        colors.push_back(v.color);
        uvs[0].push_back(v.uv0);
        uvs[1].push_back(v.uv1);
        uvs[2].push_back(v.uv2);
        uvs[3].push_back(v.uv3);
    }
    mesh.Clear();
    mesh.set_vertices(positions);
    mesh.set_normals(normals);
    mesh.set_tangents(tangents);
    mesh.set_colors32(colors);
    for (int32_t channel = 0; channel < 4; ++channel) mesh.SetUVs(channel, uvs[static_cast<size_t>(channel)]);
    mesh.set_triangles(indices_);
}

} // namespace engine
