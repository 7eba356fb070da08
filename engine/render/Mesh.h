#pragma once
// A mesh: vertex positions with optional per-vertex channels (normals, tangents,
// colours, four texture-coordinate sets) and triangle lists per sub-mesh. A
// channel whose length does not match the vertex count is refused with the
// engine's error and left as it was.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"

namespace engine {

class Mesh : public Object {
public:
    Mesh();
    Mesh(const Mesh& source);

    /// A new empty mesh the engine keeps until destroyed.
    static Ref<Mesh> Create();
    /// A new copy of a mesh.
    static Ref<Mesh> Create(const Ref<Mesh>& source);

    /// Vertex positions; setting a different count drops the channels of the old count.
    const std::vector<Vector3>& vertices() const;
    void set_vertices(const std::vector<Vector3>& value);
    void SetVertices(const std::vector<Vector3>& value) { set_vertices(value); }
    /// Number of vertices.
    int32_t vertexCount() const;
    /// Per-vertex normals (empty when none).
    const std::vector<Vector3>& normals() const;
    void set_normals(const std::vector<Vector3>& value);
    void SetNormals(const std::vector<Vector3>& value) { set_normals(value); }
    /// Per-vertex tangents with the handedness in w.
    const std::vector<Vector4>& tangents() const;
    void set_tangents(const std::vector<Vector4>& value);
    void SetTangents(const std::vector<Vector4>& value) { set_tangents(value); }
    /// Per-vertex colours.
    const std::vector<Color>& colors() const;
    void set_colors(const std::vector<Color>& value);
    void SetColors(const std::vector<Color>& value) { set_colors(value); }
    /// Per-vertex colours as bytes.
    std::vector<Color32> colors32() const;
    void set_colors32(const std::vector<Color32>& value);
    void SetColors(const std::vector<Color32>& value) { set_colors32(value); }
    /// Texture-coordinate sets 0 to 3.
    const std::vector<Vector2>& uv() const { return UVs(0); }
    void set_uv(const std::vector<Vector2>& value) { SetUVs(0, value); }
    const std::vector<Vector2>& uv2() const { return UVs(1); }
    void set_uv2(const std::vector<Vector2>& value) { SetUVs(1, value); }
    const std::vector<Vector2>& uv3() const { return UVs(2); }
    void set_uv3(const std::vector<Vector2>& value) { SetUVs(2, value); }
    const std::vector<Vector2>& uv4() const { return UVs(3); }
    void set_uv4(const std::vector<Vector2>& value) { SetUVs(3, value); }
    /// A texture-coordinate set by channel (0 to 3; ArgumentOutOfRangeError otherwise).
    void SetUVs(int32_t channel, const std::vector<Vector2>& value);
    const std::vector<Vector2>& UVs(int32_t channel) const;

    /// The triangles of every sub-mesh, concatenated.
    std::vector<int32_t> triangles() const;
    /// Makes the mesh one sub-mesh with these triangles.
    void set_triangles(const std::vector<int32_t>& value);
    /// Sets the triangles of one sub-mesh; refused when an index is out of range.
    void SetTriangles(const std::vector<int32_t>& triangles, int32_t submesh, bool calculateBounds = true);
    /// The triangles of one sub-mesh.
    const std::vector<int32_t>& GetTriangles(int32_t submesh) const;
    /// Number of sub-meshes.
    int32_t subMeshCount() const;
    void set_subMeshCount(int32_t value);

    /// The bounds of the vertices in local space.
    Bounds bounds() const;
    void set_bounds(const Bounds& value);
    /// Empties the mesh (the vertex layout is kept or dropped; headless both are the same).
    void Clear(bool keepVertexLayout = true);
    /// Normals from the triangles: the area-weighted mean of the faces at each vertex.
    void RecalculateNormals();
    /// Bounds from the vertices.
    void RecalculateBounds();
    /// Marks the mesh for frequent updates (no effect headless).
    void MarkDynamic() {}

private:
    template <class T>
    bool Accept(const std::vector<T>& channel, const char* name) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::array<std::vector<Vector2>, 4> uvs_;
    std::vector<std::vector<int32_t>> submeshes_;
    Bounds bounds_;
};

} // namespace engine
