// Bullet shapes built from a collider's geometry at its world scale, and where they sit.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/World.h"
#include "engine/physics/bullet/WorldDetail.h"

namespace engine::bullet {

namespace {

// Takes magnitudes per axis, so a mirrored scale such as (-2, 1, 1) still gives positive sizes.
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

} // namespace

// Rebuilds the shape from the component's current geometry and world scale, replacing whatever the
// handle held. The trigger flag is copied here too, so ShapePose and ShapeOrigin work from the
// value of the last build. A mesh collider without vertices ends with a null shape.
void World::BuildShape(ColliderHandle& collider) {
    const Collider& component = *collider.collider;
    const Transform& transform = TransformOf(component);
    collider.geometry = component.Shape();
    collider.scale = transform.lossyScale();
    collider.trigger = component.isTrigger_;
    collider.shapeDirty = false;
    // The old triangle shape points into the mesh interface, so the shape has to be released
    // first.
    collider.shape.reset();
    collider.meshInterface.reset();
    const ColliderShape& g = collider.geometry;
    const Vector3 s = Abs(collider.scale);
    switch (g.kind) {
        case ColliderShape::Kind::Box: {
            // The size holds full edge lengths: (2, 4, 6) at scale (1, -1, 0.5) gives half extents
            // of (1, 2, 1.5).
            const Vector3 half = Vector3::Scale(Abs(g.size), s) * 0.5f;
            collider.halfExtents = ToBt(half);
            auto box = std::make_unique<btBoxShape>(collider.halfExtents);
            const float smallest = std::min({half.x, half.y, half.z});
            // The margin shrinks with thin boxes so that it never takes up a large part of them: a
            // smallest half extent of 0.1 gives 0.02, and from 0.2 upwards it stays at 0.04.
            box->setMargin(std::min(btScalar(0.04), btScalar(0.2) * smallest));
            collider.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            collider.radius = std::fabs(g.radius) * std::max({s.x, s.y, s.z});
            collider.shape = std::make_unique<btSphereShape>(collider.radius);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(g.direction, 0, 2);
            // The modulo picks the two axes across the capsule; for axis 2 these are 0 and 1.
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            collider.radius = std::fabs(g.radius) * across;
            const float total = std::fabs(g.height) * s[axis];
            // The height includes both round caps, while Bullet wants only the distance between
            // their centres. Height 2 with radius 0.5 leaves a half segment of 0.5; a height below
            // the diameter is held at 0, which makes a sphere.
            collider.halfSegment = std::max(0.0f, total * 0.5f - collider.radius);
            collider.axis = axis;
            const btScalar segment = 2 * collider.halfSegment;
            if (axis == 0)
                collider.shape = std::make_unique<btCapsuleShapeX>(collider.radius, segment);
            else if (axis == 2)
                collider.shape = std::make_unique<btCapsuleShapeZ>(collider.radius, segment);
            else
                collider.shape = std::make_unique<btCapsuleShape>(collider.radius, segment);
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            if (!g.mesh || g.mesh->vertices.empty()) break;
            const size_t vertexCount = g.mesh->vertices.size();
            const bool dynamic = collider.body && !collider.body->rigidbody->isKinematic_;
            // Fewer than three indices hold no triangle, so such a mesh takes the hull as well.
            // The kind stored in the handle then changes to match the shape really built.
            if (g.kind == ColliderShape::Kind::ConvexMesh || dynamic || g.mesh->triangles.size() < 3) {
                // A moving body cannot carry a concave mesh: it takes the hull.
                collider.geometry.kind = ColliderShape::Kind::ConvexMesh;
                auto hull = std::make_unique<btConvexHullShape>();
                // The signed scale is used here, so a mirrored mesh stays mirrored. Passing false
                // puts off the bounds update, which is done once after the last point.
                for (const Vector3& v : g.mesh->vertices) hull->addPoint(ToBt(Vector3::Scale(v, collider.scale)), false);
                hull->recalcLocalAabb();
                hull->setMargin(btScalar(0.01));
                collider.shape = std::move(hull);
                break;
            }
            collider.meshVertices.clear();
            for (const Vector3& v : g.mesh->vertices) {
                const Vector3 scaled = Vector3::Scale(v, collider.scale);
                collider.meshVertices.insert(collider.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
            }
            collider.meshIndices.clear();
            // Leftover indices that form no full triangle are dropped: 8 indices give 2 triangles.
            const size_t triangles = g.mesh->triangles.size() / 3;
            for (size_t i = 0; i < triangles * 3; ++i) {
                const int32_t index = g.mesh->triangles[i];
                // An index outside the vertex list becomes 0, which keeps Bullet from reading past
                // the array and keeps the indices in groups of three.
                collider.meshIndices.push_back(index >= 0 && static_cast<size_t>(index) < vertexCount ? index : 0);
            }
            // Bullet keeps these pointers and does not copy the arrays, so both vectors must stay
            // unchanged for as long as the interface is in use. The strides are in bytes.
            collider.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(triangles), collider.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(vertexCount), collider.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
            collider.shape = std::make_unique<btBvhTriangleMeshShape>(collider.meshInterface.get(), true);
            break;
        }
    }
    if (collider.shape) collider.shape->setUserPointer(&collider);
}

// Gives the same position as ShapePose, but transforms only a point and so skips composing the
// rotations.
btVector3 World::ShapeOrigin(const ColliderHandle& collider) {
    if (collider.body && !collider.trigger && collider.body->body)
        return collider.body->body->getWorldTransform() * collider.inBodyCom.getOrigin();
    if (collider.object) return collider.object->getWorldTransform().getOrigin();
    return btVector3(0, 0, 0);
}

// A solid collider on a built body moves with that body, offset by inBodyCom. A trigger, or a
// collider without a body, uses the pose of its own collision object, and with neither the result
// is the identity.
btTransform World::ShapePose(const ColliderHandle& collider) {
    if (collider.body && !collider.trigger && collider.body->body)
        return collider.body->body->getWorldTransform() * collider.inBodyCom;
    if (collider.object) return collider.object->getWorldTransform();
    return btTransform::getIdentity();
}

} // namespace engine::bullet
