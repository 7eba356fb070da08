#pragma once

#include <optional>
#include <string>

#include "tween/property/IAccessorCheck.h"

namespace skarvel {

/// The check shared by the spherical accessors: the tween's value must be a Vector3 or a Quaternion.
class SphericalMathBase : public IAccessorCheck {
public:
    /// Ready for Vector3 and Quaternion values; else an error naming the value type.
    std::optional<std::string> Check(ITweenItem& item, AccessorRole role, engine::Box& state) override;
};

} // namespace skarvel
