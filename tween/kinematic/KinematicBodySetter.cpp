/*
 * Checks that a tween can drive a transform through its kinematic rigid body and hands that body
 * to the setters. TryAttach attaches with an empty slot state; Check repeats its tests and stores
 * the body there, so it has to succeed before the first Set.
 */
#include "tween/kinematic/KinematicBodySetter.h"

#include "engine/lang/Format.h"
#include "engine/scene/GameObject.h"
#include "tween/contracts/ITweenItem.h"

namespace skarvel {

namespace {
constexpr const char* kNotATransform = "{0} is not a live transform; kinematic moves need one.";
constexpr const char* kUnknownName = "Kinematic moves serve position, rotation and eulerAngles, not '{0}'.";
constexpr const char* kNotKinematic = "{0} has no kinematic rigid body.";

engine::Ref<engine::Transform> TransformOf(const engine::Box& target) {
    return target.Is<engine::Transform>() ? target.As<engine::Ref<engine::Transform>>() : engine::Ref<engine::Transform>();
}
} // namespace

engine::Ref<engine::Rigidbody> KinematicBodySetter::KinematicBodyOf(const engine::Box& target) {
    const auto transform = TransformOf(target);
    if (!transform) return {};
    auto body = transform->GetComponent<engine::Rigidbody>();
    return body && body->isKinematic() ? body : engine::Ref<engine::Rigidbody>();
}

std::optional<std::string> KinematicBodySetter::Check(ITweenItem& item, AccessorRole, engine::Box& state) {
    const engine::Box target = item.TargetObject();
    // Tested apart from the body because KinematicBodyOf returns null for both failures, and each
    // has its own message.
    if (!TransformOf(target)) return engine::Format(kNotATransform, target);
    const auto body = KinematicBodyOf(target);
    if (!body) return engine::Format(kNotKinematic, target);
    const std::string& name = item.PropertyName();
    if (name != PropertyNames::Position && name != PropertyNames::Rotation && name != PropertyNames::EulerAngles)
        return engine::Format(kUnknownName, name);
    // Written only on success; Set takes the body from here and does no component lookup.
    state = engine::Box(body);
    return std::nullopt;
}

} // namespace skarvel
