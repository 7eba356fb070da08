/*
 * Handles a rectangle stored as one corner and a size, with the max edges computed on demand as
 * corner plus size. A negative width or height is legal and puts the max edge below the min edge.
 * The plain tests then match nothing useful, so the allowInverse overloads either compare in the
 * mirrored direction or reorder the edges first. Text, hash and Equals work on the four stored
 * numbers, so a mirrored rectangle differs from its ordered twin.
 */
#include "engine/math/Rect.h"

#include "engine/math/MathDetail.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// The same area with non-negative width and height.
Rect Ordered(const Rect& r) {
    // A rectangle with x 5 and width -3 has edges 5 and 2, and comes back with x 2 and width 3.
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}
} // namespace

Vector2 Rect::NormalizedToPoint(const Rect& rectangle, const Vector2& normalizedRectCoordinates) {
    return {Mathf::Lerp(rectangle.x(), rectangle.xMax(), normalizedRectCoordinates.x),
            Mathf::Lerp(rectangle.y(), rectangle.yMax(), normalizedRectCoordinates.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rectangle, const Vector2& point) {
    return {Mathf::InverseLerp(rectangle.x(), rectangle.xMax(), point.x),
            Mathf::InverseLerp(rectangle.y(), rectangle.yMax(), point.y)};
}

void Rect::set_xMin(float value) {
    // xMax() depends on xMin_, so the right edge must be read before the left one changes. With x
    // 2 and width 3, setting 4 gives width 1; setting 6 gives -1.
    const float right = xMax();
    xMin_ = value;
    width_ = right - xMin_;
}

void Rect::set_yMin(float value) {
    const float top = yMax();
    yMin_ = value;
    height_ = top - yMin_;
}

bool Rect::Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(const Vector3& point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    // When mirrored, the stored corner stays the included edge: x 5 with width -3 accepts 2 < x <=
    // 5. Zero width accepts nothing.
    const bool insideX = (width_ < 0.0f && point.x <= xMin() && point.x > xMax()) ||
                         (width_ >= 0.0f && point.x >= xMin() && point.x < xMax());
    const bool insideY = (height_ < 0.0f && point.y <= yMin() && point.y > yMax()) ||
                         (height_ >= 0.0f && point.y >= yMin() && point.y < yMax());
    return insideX && insideY;
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons mean that rectangles which merely touch along an edge do not overlap.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return Ordered(*this).Overlaps(Ordered(other));
}

std::string Rect::ToString() const { return ToString("F2"); }

std::string Rect::ToString(std::string_view format) const {
    return "(x:" + detail::FloatText(xMin_, format) + ", y:" + detail::FloatText(yMin_, format) +
           ", width:" + detail::FloatText(width_, format) + ", height:" + detail::FloatText(height_, format) + ")";
}

int32_t Rect::GetHashCode() const {
    return detail::FloatHash(xMin_) ^ detail::HashShiftLeft(detail::FloatHash(width_), 2) ^
           (detail::FloatHash(yMin_) >> 2) ^ (detail::FloatHash(height_) >> 1);
}

bool Rect::Equals(const Rect& other) const {
    return detail::FloatEquals(xMin_, other.xMin_) && detail::FloatEquals(yMin_, other.yMin_) &&
           detail::FloatEquals(width_, other.width_) && detail::FloatEquals(height_, other.height_);
}

} // namespace engine
