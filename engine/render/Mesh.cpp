/*
 * Stores the vertex data and triangle lists and checks them as they are set. The vertex count is
 * the reference for everything else: Accept compares each optional channel with it, and
 * SetTriangles checks indices against it, so positions have to be set first. Wrong lengths and bad
 * triangle lists are logged and ignored, while a bad UV channel throws. Setting positions or, by
 * default, triangles also recomputes the bounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/console/Debug.h"
#include "engine/object/AssetStore.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {
void CheckChannel(int32_t channel) {
    if (channel < 0 || channel > 3) throw ArgumentOutOfRangeError("channel", "The UV channel must be 0 to 3.");
}
} // namespace

// Starts with one empty sub-mesh, so index 0 can be filled without setting a count first.
Mesh::Mesh() : submeshes_(1) {}

Mesh::Mesh(const Mesh& source)
    : Object(source.name()),
      vertices_(source.vertices_),
      normals_(source.normals_),
      tangents_(source.tangents_),
      colors_(source.colors_),
      uvs_(source.uvs_),
      submeshes_(source.submeshes_),
      bounds_(source.bounds_) {}

Ref<Mesh> Mesh::Create() { return AssetStore::Create<Mesh>(); }

Ref<Mesh> Mesh::Create(const Ref<Mesh>& source) {
    if (!source) throw ArgumentNullError("source");
    return AssetStore::Create<Mesh>(*source);
}

// An empty array is accepted and removes the channel. With 4 vertices, an array of 3 normals is
// logged and the old normals remain.
template <class T>
bool Mesh::Accept(const std::vector<T>& channel, const char* name) const {
    ThrowIfDead();
    if (channel.empty() || channel.size() == vertices_.size()) return true;
    Debug::LogError(std::string("Mesh.") + name + " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.", Ref<Object>(const_cast<Mesh*>(this)));
    return false;
}

const std::vector<Vector3>& Mesh::vertices() const {
    ThrowIfDead();
    return vertices_;
}

void Mesh::set_vertices(const std::vector<Vector3>& value) {
    ThrowIfDead();
    // Channels survive when only the positions move. Going from 4 to 6 vertices clears them, which
    // keeps each channel either empty or as long as the vertex array.
    if (value.size() != vertices_.size()) {
        normals_.clear();
        tangents_.clear();
        colors_.clear();
        for (auto& uv : uvs_) uv.clear();
    }
    vertices_ = value;
    // Replaces any box given earlier through set_bounds.
    RecalculateBounds();
}

int32_t Mesh::vertexCount() const {
    ThrowIfDead();
    return static_cast<int32_t>(vertices_.size());
}

const std::vector<Vector3>& Mesh::normals() const {
    ThrowIfDead();
    return normals_;
}

void Mesh::set_normals(const std::vector<Vector3>& value) {
    if (Accept(value, "normals")) normals_ = value;
}

const std::vector<Vector4>& Mesh::tangents() const {
    ThrowIfDead();
    return tangents_;
}

void Mesh::set_tangents(const std::vector<Vector4>& value) {
    if (Accept(value, "tangents")) tangents_ = value;
}

const std::vector<Color>& Mesh::colors() const {
    ThrowIfDead();
    return colors_;
}

void Mesh::set_colors(const std::vector<Color>& value) {
    if (Accept(value, "colors")) colors_ = value;
}

std::vector<Color32> Mesh::colors32() const {
    ThrowIfDead();
    return {colors_.begin(), colors_.end()};
}

// The bytes are converted to the float colours the mesh stores, so colors() and colors32() read
// the same channel.
void Mesh::set_colors32(const std::vector<Color32>& value) {
    if (Accept(value, "colors32")) colors_.assign(value.begin(), value.end());
}

void Mesh::SetUVs(int32_t channel, const std::vector<Vector2>& value) {
    CheckChannel(channel);
    if (Accept(value, "uv")) uvs_[static_cast<size_t>(channel)] = value;
}

const std::vector<Vector2>& Mesh::UVs(int32_t channel) const {
    CheckChannel(channel);
    ThrowIfDead();
    return uvs_[static_cast<size_t>(channel)];
}

// Indices are joined without an offset because all sub-meshes index the same vertex array.
std::vector<int32_t> Mesh::triangles() const {
    ThrowIfDead();
    std::vector<int32_t> all;
    for (const auto& submesh : submeshes_) all.insert(all.end(), submesh.begin(), submesh.end());
    return all;
}

void Mesh::set_triangles(const std::vector<int32_t>& value) {
    ThrowIfDead();
    submeshes_.resize(1);
    SetTriangles(value, 0);
}

// All checks run before the list is stored, so a refused call leaves the sub-mesh as it was. Pass
// false for calculateBounds to keep a box set by hand.
void Mesh::SetTriangles(const std::vector<int32_t>& triangles, int32_t submesh, bool calculateBounds) {
    ThrowIfDead();
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index is out of bounds.", Ref<Object>(this));
        return;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                        Ref<Object>(this));
        return;
    }
    const auto count = static_cast<int32_t>(vertices_.size());
    // With 4 vertices the valid indices are 0 to 3. On a mesh without vertices only an empty list
    // passes.
    if (std::any_of(triangles.begin(), triangles.end(), [count](int32_t i) { return i < 0 || i >= count; })) {
        Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.",
                        Ref<Object>(this));
        return;
    }
    submeshes_[static_cast<size_t>(submesh)] = triangles;
    if (calculateBounds) RecalculateBounds();
}

const std::vector<int32_t>& Mesh::GetTriangles(int32_t submesh) const {
    ThrowIfDead();
    // Throws where SetTriangles logs, since a reference has to be returned and there is no list to
    // refer to.
    if (submesh < 0 || submesh >= subMeshCount()) throw IndexOutOfRangeError("Submesh index is out of bounds.");
    return submeshes_[static_cast<size_t>(submesh)];
}

int32_t Mesh::subMeshCount() const {
    ThrowIfDead();
    return static_cast<int32_t>(submeshes_.size());
}

void Mesh::set_subMeshCount(int32_t value) {
    ThrowIfDead();
    if (value < 1) throw ArgumentOutOfRangeError("value", "A mesh has at least one sub-mesh.");
    // Growing adds empty triangle lists; shrinking drops the last ones.
    submeshes_.resize(static_cast<size_t>(value));
}

Bounds Mesh::bounds() const {
    ThrowIfDead();
    return bounds_;
}

void Mesh::set_bounds(const Bounds& value) {
    ThrowIfDead();
    bounds_ = value;
}

void Mesh::Clear(bool) {
    ThrowIfDead();
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    for (auto& uv : uvs_) uv.clear();
    // One empty sub-mesh remains, as in a new mesh, so the count stays at least 1.
    submeshes_.assign(1, {});
    bounds_ = Bounds();
}

// Adds each face's cross product to its three corners, then normalises the sums, so faces sharing
// a vertex are smoothed together. A right triangle with legs of 1 adds a vector of length 1, one
// with legs of 2 adds length 4. Vertices duplicated along an edge are summed separately, which
// keeps that edge hard.
void Mesh::RecalculateNormals() {
    ThrowIfDead();
    std::vector<Vector3> sums(vertices_.size());
    for (const auto& submesh : submeshes_) {
        for (size_t i = 0; i + 2 < submesh.size(); i += 3) {
            const auto a = static_cast<size_t>(submesh[i]);
            const auto b = static_cast<size_t>(submesh[i + 1]);
            const auto c = static_cast<size_t>(submesh[i + 2]);
            // The cross product's length is twice the area, so larger faces weigh more.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (auto& normal : sums) normal = normal.normalized();
    // The sums have one entry per vertex, so the length rule holds without going through Accept.
    normals_ = std::move(sums);
}

void Mesh::RecalculateBounds() {
    ThrowIfDead();
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts as a point on the first vertex, because a default box would pull in the origin: x
    // values 5 and 7 must give 5 to 7, not 0 to 7.
    Bounds bounds(vertices_.front(), Vector3());
    for (const auto& vertex : vertices_) bounds.Encapsulate(vertex);
    bounds_ = bounds;
}

} // namespace engine
