// MathUtil's closed-form solvers and the stateless spring step.
#include <cmath>

#include "core/math/MathUtil.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Gravity as a positive magnitude; NaN asks for the world's.
float ResolveGravity(float gravity) { return std::isnan(gravity) ? -engine::Physics::gravity().y : gravity; }

} // namespace

float MathUtil::LaunchAngle(const Vector3& offset, float speed, float gravity) {
    const float g = ResolveGravity(gravity);
    const float w = speed * speed;
    const float d = std::fabs(offset.x);
    // Under the root of the quadratic in tan(theta); negative means no arc at this speed gets
    // there. With g = 10, speed 10 and offset (10, 0) it is exactly 0, the limit of reach, and
    // theta is atan(100 / 100), 45 degrees.
    const float discriminant = w * w - g * (2.0f * offset.y * w + d * (d * g));
    if (discriminant < 0.0f) return kNaN;
    const float theta = Mathf::Atan((w - Mathf::Sqrt(discriminant)) / (g * d));
    // The solution used the distance |x|, so a target on the left needs the angle mirrored about
    // the vertical and wrapped to start at -PI: 45 degrees becomes 135, and -45 becomes -135.
    if (offset.x < 0.0f) return std::fmod(2.0f * Mathf::PI - theta, 2.0f * Mathf::PI) - Mathf::PI;
    return theta;
}

float MathUtil::LaunchSpeed(const Vector3& offset, float angle, float gravity) {
    const float g = ResolveGravity(gravity);
    const float cosine = Mathf::Cos(angle);
    // q is the squared speed. offset.x enters only as a square or a magnitude, so angle is
    // measured from the horizontal on the target's side. With g = 10, offset (10, 0) and 45
    // degrees, q is 1000 / 10 and the speed 10.
    const float q = offset.x * offset.x * g /
                    (std::fabs(offset.x) * Mathf::Sin(2.0f * angle) - 2.0f * offset.y * (cosine * cosine));
    if (q < 0.0f) return kNaN;
    return Mathf::Sqrt(q);
}

bool MathUtil::IntersectSpheres(const Vector3& center1, const Vector3& center2, const Vector3& hint, float radius1,
                                float radius2, Vector3& point) {
    point = Vector3::zero();
    const Vector3 between = center2 - center1;
    const Vector3 direction = between.normalized();
    const float s = between.sqrMagnitude();
    const float d = Mathf::Sqrt(s);
    // Too far apart to touch, or one sphere wholly inside the other.
    if (d > radius1 + radius2 || d < std::fabs(radius1 - radius2)) return false;
    const float u = radius1 * radius1 + (s - radius2 * radius2);
    // The spheres meet in a circle: u / (2d) is its distance from center1 along the line of
    // centres, h its radius. Two radii of 5 with centres 6 apart give u = 36, a distance of 3 and
    // h = 4.
    const float h = Mathf::Sqrt(4.0f * s * (radius1 * radius1) - u * u) / (2.0f * d);
    // Equal spheres on the same centre pass the distance test but give 0 / 0 here.
    if (std::isnan(h)) return false;
    // hint is a direction, not a position; removing its part along the line of centres leaves the
    // way to go from the circle's middle. A hint parallel to that line leaves nothing, and the
    // call fails.
    const Vector3 side = (hint - direction * Vector3::Dot(hint, direction)).normalized();
    if (Mathf::Approximately(side.sqrMagnitude(), 0.0f)) return false;
    point = center1 + direction * (u / (2.0f * d)) + side * h;
    return true;
}

Vector3 MathUtil::ClampToRadius(const Vector3& center, const Vector3& point, float radius, bool& inside) {
    const Vector3 offset = point - center;
    const float m = offset.magnitude();
    // The zero test keeps a point on the centre away from the division by m, even when radius is
    // negative.
    if (radius >= m || m == 0.0f) {
        inside = true;
        return point;
    }
    inside = false;
    return center + offset / m * radius;
}

Vector3 MathUtil::SpringTowards(Vector3& velocity, const Vector3& current, const Vector3& target, float stiffness,
                                float damping, float dt) {
    // Without stiffness the result jumps to target and velocity keeps its old value.
    if (stiffness <= 0.0f) return target;
    if (std::isnan(dt)) dt = engine::Time::deltaTime();
    // Velocity is updated before the position that uses it. The spring keeps no state of its own,
    // so the caller must pass the same velocity back on the next step.
    velocity = velocity + (target - current) * stiffness * dt;
    if (damping > 0.0f) {
        // Damping that would overshoot in one step stops the motion instead of reversing it.
        if (dt * damping > 1.0f) velocity = Vector3::zero();
        else velocity = velocity - velocity * damping * dt;
    }
    return current + velocity * dt;
}

} // namespace skarvel
