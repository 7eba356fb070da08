#pragma once
// The game's maths helpers: scalars, vector components by axis flags, random vectors,
// direction clamping, vector text, ballistic and sphere solvers, and a stateless spring step.

#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "core/math/Axes.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class FloatRange;

struct MathUtil {
    /// Called with a component's value and its axis; returns the new value.
    using AxisFunction = std::function<float(float value, Axes axis)>;

    // Scalars.

    /// x * x.
    static float Sqr(float x) { return x * x; }
    /// A random value in [-x, x].
    static float RandomSymmetric(float x);
    /// A random value in [0, x].
    static float RandomUpTo(float x);
    /// One frame (Time::deltaTime) of approach towards target at speed units per second.
    static float MoveTowardsPerSecond(float current, float target, float speed);
    /// True for NaN and both infinities.
    static bool IsInvalid(float x);

    // Vectors.

    /// (length of v, angle of v in radians).
    static engine::Vector2 ToPolar(const engine::Vector2& v);
    /// (r cos a, r sin a).
    static engine::Vector2 FromPolar(float radius, float angle);
    /// The component named by axis (X or Y); anything else throws InvalidOperationError.
    static float GetAxis2(Axes axis, const engine::Vector2& v);
    /// A copy with the component named by axis (X or Y) replaced.
    static engine::Vector2 SetAxis2(Axes axis, engine::Vector2 v, float value);
    /// The component named by axis (X, Y or Z); anything else throws InvalidOperationError.
    static float GetAxis3(Axes axis, const engine::Vector3& v);
    /// A copy with the component named by axis (X, Y or Z) replaced.
    static engine::Vector3 SetAxis3(Axes axis, engine::Vector3 v, float value);
    /// A copy with each selected component replaced by the function's result, in the order x, y.
    static engine::Vector2 ApplyToAxes(Axes axes, const AxisFunction& function, engine::Vector2 v);
    /// A copy with each selected component replaced by the function's result, in the order x, y, z.
    static engine::Vector3 ApplyToAxes(Axes axes, const AxisFunction& function, engine::Vector3 v);
    /// A copy with each selected component given a random sign, drawn in the order x, y, z.
    static engine::Vector3 RandomizeSigns(Axes axes, engine::Vector3 v);
    /// Each component limited to [0, 1].
    static engine::Vector2 Clamp01(const engine::Vector2& v);
    /// Each component limited to [0, 1].
    static engine::Vector3 Clamp01(const engine::Vector3& v);
    /// Component-wise product.
    static engine::Vector2 Scale2D(const engine::Vector2& a, const engine::Vector2& b);
    /// The same product through the by-reference entry point; a and b are left unchanged.
    static engine::Vector2 Scale2D(engine::Vector2& a, engine::Vector2& b);
    /// Component-wise product.
    static engine::Vector3 Scale3(const engine::Vector3& a, const engine::Vector3& b);
    /// x and y scaled by b, z kept.
    static engine::Vector3 Scale2(const engine::Vector3& a, const engine::Vector2& b);
    /// Each component moved one frame towards target at rate units per second.
    static engine::Vector2 MoveTowardsPerSecond(const engine::Vector2& current, const engine::Vector2& target,
                                                float rate);
    /// Each component moved one frame towards target at rate units per second.
    static engine::Vector3 MoveTowardsPerSecond(const engine::Vector3& current, const engine::Vector3& target,
                                                float rate);
    /// A random point in the rectangle of half-extents e.
    static engine::Vector2 RandomInSquare(const engine::Vector2& extents);
    /// A random point in the box of half-extents e.
    static engine::Vector3 RandomInCube(const engine::Vector3& extents);
    /// Each component scaled by a random value in [0, 1].
    static engine::Vector2 RandomScaled2(const engine::Vector2& v);
    /// Each component scaled by a random value in [0, 1].
    static engine::Vector3 RandomScaled3(const engine::Vector3& v);
    /// v with its angle clamped into a range of degrees; mirrored, the range also applies to the left half-plane.
    static engine::Vector2 ClampDirection(const FloatRange& degrees, bool mirror, engine::Vector2 v);
    /// "x/y/z" read in the invariant culture; InvalidVector3 (and a console error) otherwise.
    static engine::Vector3 ParseVector3(std::string_view text);
    /// The text that ParseVector3 reads back.
    static std::string FormatVector3(const engine::Vector3& v);
    /// (NaN, NaN, NaN).
    static engine::Vector3 InvalidVector3() {
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    /// (v.x, v.y).
    static engine::Vector2 ToXY(const engine::Vector3& v) { return {v.x, v.y}; }
    /// (v.x, v.z).
    static engine::Vector2 ToXZ(const engine::Vector3& v) { return {v.x, v.z}; }
    /// (v.y, v.z).
    static engine::Vector2 ToYZ(const engine::Vector3& v) { return {v.y, v.z}; }
    /// (v.x, v.y, 0).
    static engine::Vector3 FromXY(const engine::Vector2& v) { return {v.x, v.y, 0.0f}; }
    /// (v.x, 0, v.y).
    static engine::Vector3 FromXZ(const engine::Vector2& v) { return {v.x, 0.0f, v.y}; }
    /// (0, v.x, v.y).
    static engine::Vector3 FromYZ(const engine::Vector2& v) { return {0.0f, v.x, v.y}; }

    // Solvers.

    /// The flatter launch angle (radians) that reaches offset (x across, y up) at speed; NaN out of reach.
    /// NaN gravity takes the engine's.
    static float LaunchAngle(const engine::Vector3& offset, float speed,
                             float gravity = std::numeric_limits<float>::quiet_NaN());
    /// The launch speed that reaches offset at angle (radians); NaN when none does.
    static float LaunchSpeed(const engine::Vector3& offset, float angle,
                             float gravity = std::numeric_limits<float>::quiet_NaN());
    /// Where two spheres meet on the side of hint; false and the zero vector when they do not.
    static bool IntersectSpheres(const engine::Vector3& center1, const engine::Vector3& center2,
                                 const engine::Vector3& hint, float radius1, float radius2, engine::Vector3& point);
    /// point, or its projection onto the sphere when it lies outside.
    static engine::Vector3 ClampToRadius(const engine::Vector3& center, const engine::Vector3& point, float radius,
                                         bool& inside);
    /// One stiffness-and-damping spring step towards target; updates velocity. NaN dt takes Time::deltaTime.
    static engine::Vector3 SpringTowards(engine::Vector3& velocity, const engine::Vector3& current,
                                         const engine::Vector3& target, float stiffness, float damping,
                                         float dt = std::numeric_limits<float>::quiet_NaN());
};

} // namespace skarvel
