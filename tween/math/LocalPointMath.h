#pragma once
// Moves a Vector3 toward a point given in the local space of a reference frame:
// the end point is taken to world space on every step, so a moving frame drags
// the end along. Attached only on request, for To tweens.

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/lang/Box.h"
#include "engine/lang/Type.h"
#include "engine/scene/Transform.h"
#include "tween/math/IValueMath.h"
#include "tween/property/IAccessorCheck.h"
#include "tween/property/TweenMode.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween;

class LocalPointMath final : public IAccessorCheck, public IValueMath<engine::Vector3> {
public:
    /// The fixed texts of the attach's reports.
    static constexpr const char* kSource = "LocalPointMath";
    static constexpr const char* kNotVector3 = "'{0}' of {1} is a {2} tween; local points need Vector3 values.";
    static constexpr const char* kNoFrame = "The reference frame is missing or destroyed.";
    static constexpr const char* kNotTo = "Local points serve To tweens only.";

    /// The shared, stateless instance.
    static const std::shared_ptr<LocalPointMath>& Instance();

    /// Makes frame the tween's value math (explicitly); refusals are reported through the tween.
    template <class TTarget, class TValue>
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, const engine::Ref<engine::Transform>& frame) {
        if (!tween) return false;
        if (tween->ValueType() != engine::Type::Of<engine::Vector3>()) {
            const engine::Box args[] = {engine::Box(tween->PropertyName()), tween->TargetObject(),
                                        engine::Box(tween->ValueType().Name())};
            tween->ReportError(engine::Box(kSource), kNotVector3, args);
            return false;
        }
        if (!frame) {
            tween->ReportError(engine::Box(kSource), kNoFrame, {});
            return false;
        }
        if (tween->Mode() != TweenMode::To) {
            tween->ReportError(engine::Box(kSource), kNotTo, {});
            return false;
        }
        tween->SetAccessor(Instance(), false, engine::Box(frame));
        return true;
    }

    /// Always ready.
    std::optional<std::string> Check(ITweenItem&, AccessorRole, engine::Box&) override { return std::nullopt; }
    /// The zero vector: the end moves with the frame.
    engine::Vector3 Difference(const engine::Vector3& from, const engine::Vector3& to, engine::Box& state) override;
    /// The zero vector.
    engine::Vector3 Add(const engine::Vector3& value, const engine::Vector3& delta, engine::Box& state) override;
    /// Vector3::Lerp(from, frame.TransformPoint(to), t); t clamped to 0..1.
    engine::Vector3 Interpolate(const engine::Vector3& from, const engine::Vector3& to, const engine::Vector3& delta,
                                engine::Box& state, float t) override;
};

} // namespace skarvel
