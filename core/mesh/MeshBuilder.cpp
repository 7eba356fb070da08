/*
 * Gathers vertex data in lists that callers fill directly, then copies them into an engine mesh. A
 * channel has three states: absent, switched on but empty, and filled; ToMesh writes only filled
 * ones. Reserve and the Use methods work in either order, since Reserve grows channels already
 * present and leaves its count as the default for later ones. After ToMesh the builder is
 * unchanged, so call Clear before building a different mesh.
 */
#include "core/mesh/MeshBuilder.h"

namespace skarvel {

namespace {
template <class T>
void Grow(std::optional<std::vector<T>>& channel, size_t count) {
    if (channel) channel->reserve(count);
}

template <class T>
void Empty(std::optional<std::vector<T>>& channel) {
    if (channel) channel->clear();
}
} // namespace

template <class T>
MeshBuilder& MeshBuilder::Use(std::optional<std::vector<T>>& channel, int32_t wanted) {
    const auto count = static_cast<size_t>(wanted < 0 ? capacity : wanted);
    // An existing channel is kept, so switching it on again loses no data and can only add
    // storage.
    if (!channel) channel.emplace();
    channel->reserve(count);
    return *this;
}

void MeshBuilder::Reserve(int32_t vertexCount) {
    capacity = vertexCount;
    const auto n = static_cast<size_t>(vertexCount < 0 ? 0 : vertexCount);
    vertices.reserve(n);
    // Three indices per vertex is only an estimate of storage; the list still grows if more
    // triangles are added.
    triangles.reserve(3 * n);
    Grow(colors, n);
    Grow(normals, n);
    Grow(tangents, n);
    Grow(uv0, n);
    Grow(uv1, n);
    Grow(uv2, n);
    Grow(uv3, n);
}

MeshBuilder& MeshBuilder::UseColors(int32_t wanted) { return Use(colors, wanted); }
MeshBuilder& MeshBuilder::UseNormals(int32_t wanted) { return Use(normals, wanted); }
MeshBuilder& MeshBuilder::UseTangents(int32_t wanted) { return Use(tangents, wanted); }
MeshBuilder& MeshBuilder::UseUV0(int32_t wanted) { return Use(uv0, wanted); }
MeshBuilder& MeshBuilder::UseUV1(int32_t wanted) { return Use(uv1, wanted); }
MeshBuilder& MeshBuilder::UseUV2(int32_t wanted) { return Use(uv2, wanted); }
MeshBuilder& MeshBuilder::UseUV3(int32_t wanted) { return Use(uv3, wanted); }

engine::Ref<engine::Mesh> MeshBuilder::ToMesh(const engine::Ref<engine::Mesh>& given) const {
    engine::Ref<engine::Mesh> mesh = given;
    // A given mesh is emptied and reused, so whoever already holds it sees the new shape.
    if (mesh)
        mesh->Clear(true);
    else
        mesh = engine::Mesh::Create();
    // Positions go in before the triangles that index them.
    mesh->set_vertices(vertices);
    mesh->SetTriangles(triangles, 0);
    // The position in this array is also the UV channel number passed to SetUVs; pointers avoid
    // copying the lists.
    const std::optional<std::vector<engine::Vector2>>* uvs[] = {&uv0, &uv1, &uv2, &uv3};
    for (int32_t channel = 0; channel < 4; ++channel) {
        const auto& uv = *uvs[channel];
        if (uv && !uv->empty()) mesh->SetUVs(channel, *uv);
    }
    if (colors && !colors->empty()) mesh->set_colors32(*colors);
    if (tangents && !tangents->empty()) mesh->set_tangents(*tangents);
    // Normals come last because the fallback computes them from the positions and triangles set
    // above; it also covers a channel that was switched on but left empty.
    if (normals && !normals->empty())
        mesh->set_normals(*normals);
    else
        mesh->RecalculateNormals();
    return mesh;
}

void MeshBuilder::Clear() {
    vertices.clear();
    triangles.clear();
    // Empties the list inside the optional rather than resetting it, so the channel stays switched
    // on.
    Empty(colors);
    Empty(normals);
    Empty(tangents);
    Empty(uv0);
    Empty(uv1);
    Empty(uv2);
    Empty(uv3);
}

} // namespace skarvel
