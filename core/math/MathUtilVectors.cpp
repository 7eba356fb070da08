// MathUtil's vector members.
#include <utility>
#include <vector>

#include "core/geometry/PolarVector.h"
#include "core/math/FloatRange.h"
#include "core/math/MathUtil.h"
#include "core/math/RandomUtil.h"
#include "engine/console/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/NumberParse.h"

namespace skarvel {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kInvalidOperation = "Operation is not valid due to the current state of the object.";

// Returns a reference into v, so the getter can read and the setter write through one switch. The
// match is on a single flag: a combination such as X | Y throws, and so does Z here.
float& Component2(Axes axis, Vector2& v) {
    switch (axis) {
    case Axes::X: return v.x;
    case Axes::Y: return v.y;
    default: throw engine::InvalidOperationError(kInvalidOperation);
    }
}

float& Component3(Axes axis, Vector3& v) {
    switch (axis) {
    case Axes::X: return v.x;
    case Axes::Y: return v.y;
    case Axes::Z: return v.z;
    default: throw engine::InvalidOperationError(kInvalidOperation);
    }
}

// The axis test comes first, so an empty function throws only once a selected component needs it.
// Flags the vector has no component for, such as Z on a Vector2, are never asked about and have no
// effect.
void Apply(Axes axes, Axes axis, const MathUtil::AxisFunction& function, float& component) {
    if (!HasFlag(axes, axis)) return;
    if (!function) throw engine::NullReferenceError();
    component = function(component, axis);
}

// The pieces are views into text and hold no characters of their own, so they must not outlive it.
// Empty pieces are dropped: "1//2/" yields "1" and "2".
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        // Steps past the separator; after the last piece start becomes size + 1, which ends the
        // loop.
        start = end + 1;
    }
    return pieces;
}

} // namespace

Vector2 MathUtil::ToPolar(const Vector2& v) { return {v.magnitude(), Mathf::Atan2(v.y, v.x)}; }

Vector2 MathUtil::FromPolar(float radius, float angle) { return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)}; }

float MathUtil::GetAxis2(Axes axis, const Vector2& v) {
    // Component2 needs a mutable vector to refer into, so the const argument is copied first.
    Vector2 copy = v;
    return Component2(axis, copy);
}

Vector2 MathUtil::SetAxis2(Axes axis, Vector2 v, float value) {
    Component2(axis, v) = value;
    return v;
}

float MathUtil::GetAxis3(Axes axis, const Vector3& v) {
    Vector3 copy = v;
    return Component3(axis, copy);
}

Vector3 MathUtil::SetAxis3(Axes axis, Vector3 v, float value) {
    Component3(axis, v) = value;
    return v;
}

Vector2 MathUtil::ApplyToAxes(Axes axes, const AxisFunction& function, Vector2 v) {
    Apply(axes, Axes::X, function, v.x);
    Apply(axes, Axes::Y, function, v.y);
    return v;
}

Vector3 MathUtil::ApplyToAxes(Axes axes, const AxisFunction& function, Vector3 v) {
    Apply(axes, Axes::X, function, v.x);
    Apply(axes, Axes::Y, function, v.y);
    Apply(axes, Axes::Z, function, v.z);
    return v;
}

Vector3 MathUtil::RandomizeSigns(Axes axes, Vector3 v) {
    // A sign is drawn only for the selected components, so changing axes also changes how many
    // draws are made and what later draws return in a seeded run.
    return ApplyToAxes(
        axes, [](float value, Axes) { return value * static_cast<float>(RandomUtil::Sign()); }, v);
}

Vector2 MathUtil::Clamp01(const Vector2& v) { return {Mathf::Clamp01(v.x), Mathf::Clamp01(v.y)}; }

Vector3 MathUtil::Clamp01(const Vector3& v) { return {Mathf::Clamp01(v.x), Mathf::Clamp01(v.y), Mathf::Clamp01(v.z)}; }

Vector2 MathUtil::Scale2D(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

// std::as_const picks the const overload; without it this call would resolve to itself and recurse
// without end.
Vector2 MathUtil::Scale2D(Vector2& a, Vector2& b) { return Scale2D(std::as_const(a), std::as_const(b)); }

Vector3 MathUtil::Scale3(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vector3 MathUtil::Scale2(const Vector3& a, const Vector2& b) { return {a.x * b.x, a.y * b.y, a.z}; }

Vector2 MathUtil::MoveTowardsPerSecond(const Vector2& current, const Vector2& target, float rate) {
    // Each component gets the full step on its own, so the path is not a straight line and a
    // diagonal move is faster than rate. From (0, 0) to (3, 1) with a step of 1 it goes through
    // (1, 1) and (2, 1).
    return {MoveTowardsPerSecond(current.x, target.x, rate), MoveTowardsPerSecond(current.y, target.y, rate)};
}

Vector3 MathUtil::MoveTowardsPerSecond(const Vector3& current, const Vector3& target, float rate) {
    return {MoveTowardsPerSecond(current.x, target.x, rate), MoveTowardsPerSecond(current.y, target.y, rate),
            MoveTowardsPerSecond(current.z, target.z, rate)};
}

// Each draw is its own statement: the order x, y, z is part of what a seeded run reproduces.
Vector2 MathUtil::RandomInSquare(const Vector2& extents) {
    const float x = extents.x * engine::Random::Range(-1.0f, 1.0f);
    const float y = extents.y * engine::Random::Range(-1.0f, 1.0f);
    return {x, y};
}

Vector3 MathUtil::RandomInCube(const Vector3& extents) {
    const float x = extents.x * engine::Random::Range(-1.0f, 1.0f);
    const float y = extents.y * engine::Random::Range(-1.0f, 1.0f);
    const float z = extents.z * engine::Random::Range(-1.0f, 1.0f);
    return {x, y, z};
}

Vector2 MathUtil::RandomScaled2(const Vector2& v) {
    // Each component has its own factor, so the direction changes as well as the length.
    const float x = v.x * engine::Random::Range(0.0f, 1.0f);
    const float y = v.y * engine::Random::Range(0.0f, 1.0f);
    return {x, y};
}

Vector3 MathUtil::RandomScaled3(const Vector3& v) {
    const float x = v.x * engine::Random::Range(0.0f, 1.0f);
    const float y = v.y * engine::Random::Range(0.0f, 1.0f);
    const float z = v.z * engine::Random::Range(0.0f, 1.0f);
    return {x, y, z};
}

// With mirror set, the vector is folded onto the right half-plane, clamped there and folded back,
// so one range serves both facings. For a range of -30..30 degrees, (-1, 1) folds to 45 degrees,
// is clamped to 30 and ends up at 150.
Vector2 MathUtil::ClampDirection(const FloatRange& degrees, bool mirror, Vector2 v) {
    float sign = 1.0f;
    if (mirror) {
        // The sign has to be taken before the next line overwrites v.x; x = 0 counts as right.
        sign = v.x >= 0.0f ? 1.0f : -1.0f;
        v.x = Mathf::Abs(v.x);
    }
    PolarVector polar = PolarVector::FromVector(v);
    // The polar angle is in radians while the range is in degrees, hence the conversion both ways.
    polar.Angle = degrees.Clamp(polar.Angle * Mathf::Rad2Deg) * Mathf::Deg2Rad;
    Vector2 result = polar.ToVector();
    result.x *= sign;
    return result;
}

Vector3 MathUtil::ParseVector3(std::string_view text) {
    // Empty text counts as no value and gives the invalid vector without logging; the other
    // failures below log an error.
    if (text.empty()) return InvalidVector3();
    const std::vector<std::string_view> pieces = SplitNonEmpty(text, '/');
    // The count is taken after empty pieces are dropped, so "1//2/3" is accepted as 1, 2, 3 while
    // "1//3" fails with two pieces.
    if (pieces.size() != 3) {
        engine::Debug::LogError("Expected three numbers separated by '/' in \"" + std::string(text) + "\".");
        return InvalidVector3();
    }
    // Invariant culture: data text means the same on every device.
    float components[3];
    // One unreadable number rejects the whole text, so a caller never gets a partly filled vector.
    // Since the failure value is NaN, callers must test for it with an isnan check rather than
    // with equality.
    for (size_t i = 0; i < 3; ++i) {
        if (!engine::TryParseSingle(pieces[i], components[i], engine::NumberStyles::Any)) {
            engine::Debug::LogError("Could not read a number in \"" + std::string(text) + "\".");
            return InvalidVector3();
        }
    }
    return {components[0], components[1], components[2]};
}

// The separator and the x, y, z order must stay in step with ParseVector3, which splits on the
// same '/'.
std::string MathUtil::FormatVector3(const Vector3& v) { return engine::Format("{0}/{1}/{2}", v.x, v.y, v.z); }

} // namespace skarvel
