/*
 * Turns away tweens whose value type spherical interpolation cannot handle. The type is read from
 * the item itself, while role and state play no part; an empty optional means ready.
 */
#include "tween/math/SphericalMathBase.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/lang/Format.h"
#include "engine/lang/Type.h"
#include "tween/contracts/ITweenItem.h"

namespace skarvel {

std::optional<std::string> SphericalMathBase::Check(ITweenItem& item, AccessorRole, engine::Box&) {
    const engine::Type type = item.ValueType();
    if (type == engine::Type::Of<engine::Vector3>() || type == engine::Type::Of<engine::Quaternion>())
        return std::nullopt;
    return engine::Format("Spherical interpolation needs a Vector3 or Quaternion value, not {0}.", type.FullName());
}

} // namespace skarvel
