/*
 * Stores each transform's pose relative to its parent and derives the world matrix, its inverse
 * and the world rotation from it on demand. The local setters end in MarkChanged, which marks this
 * transform and its descendants stale; the next world read rebuilds what is stale up the parent
 * chain. World-space setters first convert into the parent's frame and then write the local value,
 * so the local pose is the one source of truth. Re-parenting goes through Lifecycle, while sibling
 * order is edited here in the owning list. The cache helpers skip the ThrowIfDead check, so public
 * methods make it before calling them.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/TransformWrites.h"

namespace engine {

// ---- cached world state ---------------------------------------------------

namespace {
// One counter for all transforms, raised on each Invalidate call, so also for children reached by
// the walk. A single write can add more than one: compare two readings for a difference, not for
// an amount.
uint64_t writeCount = 0;
} // namespace

uint64_t TransformWriteCount() noexcept { return writeCount; }

void Transform::Invalidate() {
    // Counted before the early return, because a second write to an already stale transform is
    // still a change that readers of the counter must notice.
    ++writeCount;
    // A dirty transform has dirty descendants, so the walk stops at the first one.
    if (worldDirty_) return;
    // The early stop relies on UpdateWorld refreshing the ancestors before it clears a flag, so a
    // clean transform never sits below a stale one. Marking a transform without visiting its
    // children would break this and leave them serving old world matrices.
    worldDirty_ = true;
    inverseDirty_ = true;
    for (const auto& child : children_) child->TransformUnchecked().Invalidate();
}

void Transform::MarkChanged() { Invalidate(); }

void Transform::UpdateWorld() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The parent's matrix stands on the left: a point is placed by this local pose first, then
        // by the parent's. The call refreshes a stale parent, which does the same for its own
        // parent up to the root.
        localToWorld_ = parent_->LocalToWorld() * local;
        // Composed from rotations alone, so it needs no extraction from a matrix that also carries
        // scale.
        worldRotation_ = parent_->WorldRotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    // inverseDirty_ stays set here: the stored inverse still belongs to the old matrix until
    // worldToLocalMatrix recomputes it.
    worldDirty_ = false;
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (worldDirty_) UpdateWorld();
    return localToWorld_;
}

const Quaternion& Transform::WorldRotation() const {
    if (worldDirty_) UpdateWorld();
    return worldRotation_;
}

// ---- pose -----------------------------------------------------------------

Vector3 Transform::position() const {
    ThrowIfDead();
    const Matrix4x4& m = LocalToWorld();
    // The fields themselves: the checked element access is out of line, and this is read everywhere.
    return {m.m03, m.m13, m.m23};
}

void Transform::set_position(const Vector3& value) {
    ThrowIfDead();
    // With an unrotated parent at (10, 0, 0) and scale 2, a world position of (14, 0, 0) is stored
    // as (2, 0, 0).
    set_localPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Vector3 Transform::localPosition() const {
    ThrowIfDead();
    return localPosition_;
}

void Transform::set_localPosition(const Vector3& value) {
    ThrowIfDead();
    localPosition_ = value;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    ThrowIfDead();
    return WorldRotation();
}

void Transform::set_rotation(const Quaternion& value) {
    ThrowIfDead();
    // Solves world = parent * local for local. Under a parent turned 90 degrees about y, a world
    // turn of 120 degrees about y is stored as 30.
    set_localRotation(parent_ ? Quaternion::Inverse(parent_->WorldRotation()) * value : value);
}

Quaternion Transform::localRotation() const {
    ThrowIfDead();
    return localRotation_;
}

void Transform::set_localRotation(const Quaternion& value) {
    ThrowIfDead();
    localRotation_ = value;
    MarkChanged();
}

// Angles are computed from the quaternion and not stored, so reading may give a different triple
// than was set for the same rotation.
Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::set_eulerAngles(const Vector3& value) { set_rotation(Quaternion::Euler(value)); }
Vector3 Transform::localEulerAngles() const { return localRotation().eulerAngles(); }
void Transform::set_localEulerAngles(const Vector3& value) { set_localRotation(Quaternion::Euler(value)); }

Vector3 Transform::localScale() const {
    ThrowIfDead();
    return localScale_;
}

void Transform::set_localScale(const Vector3& value) {
    ThrowIfDead();
    localScale_ = value;
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    ThrowIfDead();
    // The world matrix with the world rotation taken out; its diagonal is the scale.
    const Matrix4x4 unrotated = Matrix4x4::Rotate(Quaternion::Inverse(WorldRotation())) * LocalToWorld();
    // A rotated child below an unevenly scaled parent also has shear in its matrix; that lies off
    // the diagonal and is dropped.
    return {unrotated(0, 0), unrotated(1, 1), unrotated(2, 2)};
}

// ---- hierarchy ------------------------------------------------------------

Ref<Transform> Transform::parent() const {
    ThrowIfDead();
    return Ref<Transform>(parent_);
}

void Transform::set_parent(const Ref<Transform>& value) { SetParent(value, true); }

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
    ThrowIfDead();
    Transform* target = nullptr;
    if (!parent.IsEmpty()) {
        // An empty reference is a valid request to move to the top of the scene. One whose object
        // was destroyed throws instead, so it is not mistaken for that request.
        if (!parent) throw MissingReferenceError("The new parent has been destroyed.");
        target = parent.Get();
    }
    Lifecycle::SetParent(*this, target, worldPositionStays);
}

Ref<Transform> Transform::root() const {
    ThrowIfDead();
    const Transform* at = this;
    while (at->parent_) at = at->parent_;
    return Ref<Transform>(const_cast<Transform*>(at));
}

int32_t Transform::childCount() const {
    ThrowIfDead();
    return static_cast<int32_t>(children_.size());
}

Ref<Transform> Transform::GetChild(int32_t index) const {
    ThrowIfDead();
    if (index < 0 || index >= static_cast<int32_t>(children_.size()))
        throw ArgumentOutOfRangeError("index", "Transform child out of bounds");
    return children_[static_cast<size_t>(index)]->transform();
}

Ref<Transform> Transform::Find(std::string_view name) const {
    ThrowIfDead();
    const Transform* at = this;
    size_t start = 0;
    while (at) {
        size_t slash = name.find('/', start);
        // For "a/b" the first pass takes "a" and moves start to 2, the second takes "b" and
        // returns. A name without a slash is therefore matched against direct children only. At
        // each level the first living match wins, and later siblings of the same name are not
        // tried.
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : at->children_)
            if (child->IsAlive() && child->Object::name() == part) {
                next = &child->TransformUnchecked();
                break;
            }
        if (!next || slash == std::string_view::npos) return Ref<Transform>(const_cast<Transform*>(next));
        at = next;
        start = slash + 1;
    }
    return {};
}

namespace {
// The list that holds this transform's object: the parent's children, or the scene's roots when
// there is no parent. It is returned mutable so that SetSiblingIndex can reorder it in place.
std::vector<std::shared_ptr<GameObject>>& Siblings(const Transform& transform) {
    if (Transform* parent = transform.ParentUnchecked())
        return const_cast<std::vector<std::shared_ptr<GameObject>>&>(parent->ChildObjects());
    SceneData* scene = transform.OwnerUnchecked()->scene().Data();
    if (!scene) throw InvalidOperationError("The object is not in a scene.");
    return scene->roots;
}
} // namespace

int32_t Transform::GetSiblingIndex() const {
    ThrowIfDead();
    const auto& siblings = Siblings(*this);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == OwnerUnchecked()) return static_cast<int32_t>(i);
    return 0;
}

void Transform::SetSiblingIndex(int32_t index) {
    ThrowIfDead();
    auto& siblings = Siblings(*this);
    const int32_t current = GetSiblingIndex();
    const int32_t last = static_cast<int32_t>(siblings.size()) - 1;
    // Out-of-range indices are clamped rather than refused, which SetAsLastSibling depends on.
    const int32_t target = index < 0 ? 0 : (index > last ? last : index);
    if (target == current) return;
    // The owning pointer is moved out before the erase, so the object stays alive while it is in
    // no list. The target index applies to the shortened list: moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    auto moved = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(moved));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Ref<Transform>& parent) const {
    ThrowIfDead();
    const Transform* target = parent.Get();
    if (!target) return false;
    for (const Transform* at = this; at; at = at->parent_)
        if (at == target) return true;
    return false;
}

// ---- space conversions ----------------------------------------------------

Vector3 Transform::TransformPoint(const Vector3& position) const {
    ThrowIfDead();
    return LocalToWorld().MultiplyPoint3x4(position);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    ThrowIfDead();
    return WorldRotation() * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    ThrowIfDead();
    return LocalToWorld().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformPoint(const Vector3& position) const {
    // The liveness check happens inside worldToLocalMatrix.
    return worldToLocalMatrix().MultiplyPoint3x4(position);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    ThrowIfDead();
    return Quaternion::Inverse(WorldRotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
void Transform::set_forward(const Vector3& value) { set_rotation(Quaternion::LookRotation(value)); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }
// The rotation is rebuilt from the up axis alone, so any earlier turn about that axis is lost.
void Transform::set_up(const Vector3& value) { set_rotation(Quaternion::FromToRotation(Vector3::up(), value)); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
void Transform::set_right(const Vector3& value) { set_rotation(Quaternion::FromToRotation(Vector3::right(), value)); }

void Transform::LookAt(const Ref<Transform>& target, const Vector3& worldUp) {
    if (!target) throw NullReferenceError("target");
    LookAt(target->position(), worldUp);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Two equal points give no direction to look in, so the rotation is left as it was.
    if (direction == Vector3::zero()) return;
    set_rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    // Order decides the frame: multiplying the turn on the right of the local rotation applies it
    // about the object's own axes, on the left of the world rotation about the world's axes.
    const Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        set_localRotation(localRotation() * turn);
    else
        set_rotation(turn * rotation());
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo) {
    Rotate(Vector3(xAngle, yAngle, zAngle), relativeTo);
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        set_localRotation(localRotation() * Quaternion::AngleAxis(angle, axis));
    else
        set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // TransformDirection rotates without scaling, so a step of (0, 0, 1) covers one world unit
    // whatever the object's scale.
    if (relativeTo == Space::Self)
        set_position(position() + TransformDirection(translation));
    else
        set_position(position() + translation);
}

void Transform::Translate(float x, float y, float z, Space relativeTo) { Translate(Vector3(x, y, z), relativeTo); }

void Transform::Translate(const Vector3& translation, const Ref<Transform>& relativeTo) {
    if (relativeTo)
        set_position(position() + relativeTo->TransformDirection(translation));
    else
        set_position(position() + translation);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    ThrowIfDead();
    return LocalToWorld();
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    ThrowIfDead();
    // Either flag means the inverse is out of date. LocalToWorld clears only worldDirty_, so an
    // earlier position read can leave just inverseDirty_ set.
    if (worldDirty_ || inverseDirty_) {
        worldToLocal_ = Matrix4x4::Inverse(LocalToWorld());
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Component::CopyFieldsFrom(source, remap);
    const auto& from = static_cast<const Transform&>(source);
    // Only the pose is copied; parent and children are left alone. The source must be a Transform,
    // as the cast is unchecked.
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;
    localScale_ = from.localScale_;
    MarkChanged();
}

} // namespace engine
