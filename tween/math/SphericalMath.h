#pragma once
// Offers spherical interpolation to Quaternion tweens and to Vector3 tweens whose
// property name carries the spherical prefix.

#include <memory>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/lang/Type.h"
#include "tween/math/SphericalQuaternionMath.h"
#include "tween/math/SphericalVector3Math.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween;

class SphericalMath {
public:
    /// The shared Vector3 accessor.
    static const std::shared_ptr<SphericalVector3Math>& Vector3Accessor();
    /// The shared Quaternion accessor.
    static const std::shared_ptr<SphericalQuaternionMath>& QuaternionAccessor();
    /// True when name begins with the spherical prefix, ignoring ASCII case.
    static bool HasSphericalPrefix(std::string_view name);

    /// Offers the spherical accessor that fits the tween; false when none applies.
    template <class TTarget, class TValue>
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable) {
        if (!tween) return false;
        const engine::Type valueType = tween->ValueType();
        if (valueType == engine::Type::Of<engine::Vector3>() && HasSphericalPrefix(tween->PropertyName())) {
            tween->SetAccessor(Vector3Accessor(), overridable, engine::Box());
            return true;
        }
        if (valueType == engine::Type::Of<engine::Quaternion>()) {
            tween->SetAccessor(QuaternionAccessor(), overridable, engine::Box());
            return true;
        }
        return false;
    }
};

} // namespace skarvel
