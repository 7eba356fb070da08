#pragma once
// On request, position, rotation and Euler-angle tweens of a transform that
// carries a kinematic body write through the body's MovePosition and
// MoveRotation, so the physics step moves it. Only the setter slot changes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/lang/Box.h"
#include "engine/scene/Transform.h"
#include "tween/property/IAccessorCheck.h"
#include "tween/property/IPropertySetter.h"
#include "tween/property/PropertyNames.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween;
template <class TTarget>
class KinematicPositionSetter;
template <class TTarget>
class KinematicRotationSetter;

class KinematicBodySetter : public IAccessorCheck {
public:
    /// The kinematic body of a live transform target, or null.
    static engine::Ref<engine::Rigidbody> KinematicBodyOf(const engine::Box& target);

    /// Offers the position setter (position, Euler angles) or the rotation setter (rotation); false for other
    /// names, targets that are no live transform, and transforms without a kinematic body.
    template <class TTarget, class TValue>
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable) {
        if (!tween || !KinematicBodyOf(tween->TargetObject())) return false;
        const std::string& name = tween->PropertyName();
        if (name == PropertyNames::Position || name == PropertyNames::EulerAngles) {
            tween->SetAccessor(KinematicPositionSetter<TTarget>::Instance(), overridable, engine::Box());
            return true;
        }
        if (name == PropertyNames::Rotation) {
            tween->SetAccessor(KinematicRotationSetter<TTarget>::Instance(), overridable, engine::Box());
            return true;
        }
        return false;
    }

    /// Repeats the attach's tests on the body as it is now, and keeps the body in the slot state.
    std::optional<std::string> Check(ITweenItem& item, AccessorRole role, engine::Box& state) override;
};

template <class TTarget>
class KinematicPositionSetter final : public KinematicBodySetter, public IPropertySetter<TTarget, engine::Vector3> {
public:
    /// The shared, stateless instance.
    static const std::shared_ptr<KinematicPositionSetter>& Instance() {
        static const std::shared_ptr<KinematicPositionSetter> instance = std::make_shared<KinematicPositionSetter>();
        return instance;
    }
    /// MovePosition for the position name, MoveRotation of the Euler rotation for the Euler-angles name.
    void Set(TTarget&, const std::string& name, const engine::Vector3& value, engine::Box& state) override {
        const auto body = state.As<engine::Ref<engine::Rigidbody>>();
        if (name == PropertyNames::Position) body->MovePosition(value);
        else if (name == PropertyNames::EulerAngles) body->MoveRotation(engine::Quaternion::Euler(value));
    }
};

template <class TTarget>
class KinematicRotationSetter final : public KinematicBodySetter, public IPropertySetter<TTarget, engine::Quaternion> {
public:
    /// The shared, stateless instance.
    static const std::shared_ptr<KinematicRotationSetter>& Instance() {
        static const std::shared_ptr<KinematicRotationSetter> instance = std::make_shared<KinematicRotationSetter>();
        return instance;
    }
    /// MoveRotation.
    void Set(TTarget&, const std::string&, const engine::Quaternion& value, engine::Box& state) override {
        state.As<engine::Ref<engine::Rigidbody>>()->MoveRotation(value);
    }
};

} // namespace skarvel
