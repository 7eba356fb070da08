#pragma once
// Position, rotation and scale of a game object, its parent and ordered children.
// World matrices are cached and recomputed only after a change above them.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Space.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    /// World position.
    Vector3 position() const;
    void set_position(const Vector3& value);
    /// Position relative to the parent.
    Vector3 localPosition() const;
    void set_localPosition(const Vector3& value);
    /// World rotation.
    Quaternion rotation() const;
    void set_rotation(const Quaternion& value);
    /// Rotation relative to the parent.
    Quaternion localRotation() const;
    void set_localRotation(const Quaternion& value);
    /// World rotation as Euler angles in degrees.
    Vector3 eulerAngles() const;
    void set_eulerAngles(const Vector3& value);
    /// Local rotation as Euler angles in degrees.
    Vector3 localEulerAngles() const;
    void set_localEulerAngles(const Vector3& value);
    /// Scale relative to the parent.
    Vector3 localScale() const;
    void set_localScale(const Vector3& value);
    /// The world scale, as far as a scale vector can express it.
    Vector3 lossyScale() const;

    /// The parent transform, or null at the top of a scene.
    Ref<Transform> parent() const;
    /// SetParent keeping the world pose.
    void set_parent(const Ref<Transform>& value);
    /// Re-parents; worldPositionStays keeps the world pose, else the local pose is kept.
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    /// The topmost transform above this one (itself at the top).
    Ref<Transform> root() const;
    /// Number of direct children.
    int32_t childCount() const;
    /// The direct child at index, in child order.
    Ref<Transform> GetChild(int32_t index) const;
    /// A descendant by name or by a "child/grandchild" path, inactive ones included; null when none.
    Ref<Transform> Find(std::string_view name) const;
    /// Position among the parent's children (or the scene's roots).
    int32_t GetSiblingIndex() const;
    /// Moves this transform to index among its siblings.
    void SetSiblingIndex(int32_t index);
    /// Moves this transform first among its siblings.
    void SetAsFirstSibling();
    /// Moves this transform last among its siblings.
    void SetAsLastSibling();
    /// True when parent is this transform or one of its ancestors.
    bool IsChildOf(const Ref<Transform>& parent) const;

    /// Local point to world space.
    Vector3 TransformPoint(const Vector3& position) const;
    /// Local direction to world space (rotation only).
    Vector3 TransformDirection(const Vector3& direction) const;
    /// Local vector to world space (rotation and scale).
    Vector3 TransformVector(const Vector3& vector) const;
    /// World point to local space.
    Vector3 InverseTransformPoint(const Vector3& position) const;
    /// World direction to local space (rotation only).
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// World vector to local space (rotation and scale).
    Vector3 InverseTransformVector(const Vector3& vector) const;

    /// The blue axis in world space.
    Vector3 forward() const;
    void set_forward(const Vector3& value);
    /// The green axis in world space.
    Vector3 up() const;
    void set_up(const Vector3& value);
    /// The red axis in world space.
    Vector3 right() const;
    void set_right(const Vector3& value);

    /// Turns the forward axis towards the target's position.
    void LookAt(const Ref<Transform>& target, const Vector3& worldUp = Vector3::up());
    /// Turns the forward axis towards a world point.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    /// Rotates by Euler angles (z, then x, then y) in the given frame.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo = Space::Self);
    /// Rotates by angle degrees about axis in the given frame.
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    /// Moves by translation in the given frame.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self);
    /// Moves by translation in the frame of relativeTo (world space when null).
    void Translate(const Vector3& translation, const Ref<Transform>& relativeTo);

    /// Local space to world space.
    Matrix4x4 localToWorldMatrix() const;
    /// World space to local space.
    Matrix4x4 worldToLocalMatrix() const;

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

    /// The parent without checks, for the engine's walks.
    Transform* ParentUnchecked() const noexcept { return parent_; }
    /// The child objects in order, for the engine's walks.
    const std::vector<std::shared_ptr<GameObject>>& ChildObjects() const noexcept { return children_; }

protected:
    /// Called after the local pose changed, for subclasses that derive values from it.
    void MarkChanged();

private:
    friend class Lifecycle;
    void Invalidate();
    void UpdateWorld() const;
    const Matrix4x4& LocalToWorld() const;
    const Quaternion& WorldRotation() const;

    Transform* parent_ = nullptr;  // the parent owns this transform's object
    std::vector<std::shared_ptr<GameObject>> children_;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();

    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Quaternion worldRotation_;
};

} // namespace engine
