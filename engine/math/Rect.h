#pragma once
// A 2D axis-aligned rectangle by position and size, as the engine's GUI and screen code use it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : xMin_(x), yMin_(y), width_(width), height_(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : xMin_(position.x), yMin_(position.y), width_(size.x), height_(size.y) {}

    /// (0, 0, 0, 0).
    static constexpr Rect zero() { return {}; }
    /// The rectangle spanning the given edges.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    /// Point at normalised coordinates (0..1 over each side) inside rectangle.
    static Vector2 NormalizedToPoint(const Rect& rectangle, const Vector2& normalizedRectCoordinates);
    /// Normalised coordinates of point in rectangle, clamped to [0, 1].
    static Vector2 PointToNormalized(const Rect& rectangle, const Vector2& point);

    /// Sets position and size.
    void Set(float x, float y, float width, float height) { *this = Rect(x, y, width, height); }

    /// Left edge.
    float x() const { return xMin_; }
    /// Moves the rectangle horizontally.
    void set_x(float value) { xMin_ = value; }
    /// Bottom (or top, in GUI space) edge.
    float y() const { return yMin_; }
    /// Moves the rectangle vertically.
    void set_y(float value) { yMin_ = value; }
    /// Width (negative when inverted).
    float width() const { return width_; }
    /// Sets the width, keeping x.
    void set_width(float value) { width_ = value; }
    /// Height (negative when inverted).
    float height() const { return height_; }
    /// Sets the height, keeping y.
    void set_height(float value) { height_ = value; }
    /// (x, y).
    Vector2 position() const { return {xMin_, yMin_}; }
    /// Moves the rectangle, keeping its size.
    void set_position(const Vector2& value) {
        xMin_ = value.x;
        yMin_ = value.y;
    }
    /// (width, height).
    Vector2 size() const { return {width_, height_}; }
    /// Resizes the rectangle, keeping its position.
    void set_size(const Vector2& value) {
        width_ = value.x;
        height_ = value.y;
    }
    /// The centre point.
    Vector2 center() const { return {xMin_ + width_ / 2.0f, yMin_ + height_ / 2.0f}; }
    /// Moves the rectangle so that its centre is value.
    void set_center(const Vector2& value) {
        xMin_ = value.x - width_ / 2.0f;
        yMin_ = value.y - height_ / 2.0f;
    }
    /// Left edge.
    float xMin() const { return xMin_; }
    /// Moves the left edge, keeping the right one.
    void set_xMin(float value);
    /// Bottom edge.
    float yMin() const { return yMin_; }
    /// Moves the bottom edge, keeping the top one.
    void set_yMin(float value);
    /// Right edge.
    float xMax() const { return xMin_ + width_; }
    /// Moves the right edge, keeping the left one.
    void set_xMax(float value) { width_ = value - xMin_; }
    /// Top edge.
    float yMax() const { return yMin_ + height_; }
    /// Moves the top edge, keeping the bottom one.
    void set_yMax(float value) { height_ = value - yMin_; }
    /// (xMin, yMin).
    Vector2 min() const { return {xMin(), yMin()}; }
    /// Moves the minimum corner, keeping the maximum one.
    void set_min(const Vector2& value) {
        set_xMin(value.x);
        set_yMin(value.y);
    }
    /// (xMax, yMax).
    Vector2 max() const { return {xMax(), yMax()}; }
    /// Moves the maximum corner, keeping the minimum one.
    void set_max(const Vector2& value) {
        set_xMax(value.x);
        set_yMax(value.y);
    }

    /// True when point lies inside: min edges included, max edges excluded.
    bool Contains(const Vector2& point) const;
    /// Contains for the x and y of a 3D point.
    bool Contains(const Vector3& point) const { return Contains(Vector2(point.x, point.y)); }
    /// Contains; with allowInverse, a negative width or height counts as the mirrored rectangle.
    bool Contains(const Vector3& point, bool allowInverse) const;
    /// True when the two rectangles share some area.
    bool Overlaps(const Rect& other) const;
    /// Overlaps; with allowInverse, rectangles with negative sizes are normalised first.
    bool Overlaps(const Rect& other, bool allowInverse) const;

    /// "(x:0.00, y:0.00, width:0.00, height:0.00)".
    std::string ToString() const;
    /// Each number in a numeric format such as "F1".
    std::string ToString(std::string_view format) const;
    /// Hash of position and size.
    int32_t GetHashCode() const;
    /// Exact equality (NaN equals NaN), as Equals compares.
    bool Equals(const Rect& other) const;

    /// Exact equality of position and size.
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.xMin_ == b.xMin_ && a.yMin_ == b.yMin_ && a.width_ == b.width_ && a.height_ == b.height_;
    }

private:
    float xMin_ = 0.0f;
    float yMin_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

} // namespace engine
