/*
 * Hashes and prints a ray from its two vectors, shifting the direction's hash so that swapping
 * origin and direction generally changes the result.
 */
#include "engine/math/Ray.h"

#include "engine/math/MathDetail.h"

namespace engine {

int32_t Ray::GetHashCode() const {
    return origin_.GetHashCode() ^ detail::HashShiftLeft(direction_.GetHashCode(), 2);
}

std::string Ray::ToString() const { return "Origin: " + origin_.ToString() + ", Dir: " + direction_.ToString(); }

std::string Ray::ToString(std::string_view format) const {
    return "Origin: " + origin_.ToString(format) + ", Dir: " + direction_.ToString(format);
}

} // namespace engine
