/*
 * Owns the one Vector3 and one Quaternion accessor that spherical tweens share, and tests whether
 * a property name asks for the spherical path. TryAttach in the header hands these same objects to
 * each matching tween, with an empty state box.
 */
#include "tween/math/SphericalMath.h"


#include "engine/collections/OrdinalIgnoreCase.h"
#include "tween/property/PropertyNames.h"

namespace skarvel {

namespace {

struct Accessors {
    std::shared_ptr<SphericalVector3Math> vector3 = std::make_shared<SphericalVector3Math>();
    std::shared_ptr<SphericalQuaternionMath> quaternion = std::make_shared<SphericalQuaternionMath>();
};

// Both are made together on first use.
const Accessors& TheAccessors() {
    static const Accessors accessors;
    return accessors;
}

} // namespace

const std::shared_ptr<SphericalVector3Math>& SphericalMath::Vector3Accessor() { return TheAccessors().vector3; }

const std::shared_ptr<SphericalQuaternionMath>& SphericalMath::QuaternionAccessor() {
    return TheAccessors().quaternion;
}

bool SphericalMath::HasSphericalPrefix(std::string_view name) {
    const std::string_view prefix = PropertyNames::SphericalPrefix;
    // The size test comes first, so a name shorter than the prefix is refused before the
    // comparison.
    return name.size() >= prefix.size() && engine::OrdinalIgnoreCaseEqual{}(name.substr(0, prefix.size()), prefix);
}

} // namespace skarvel
