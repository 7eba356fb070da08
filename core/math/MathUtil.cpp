/*
 * Draws scalar random values, steps a float towards a target by frame time, and tests for
 * non-finite numbers.
 */
#include "core/math/MathUtil.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace skarvel {

float MathUtil::RandomSymmetric(float x) { return engine::Random::Range(-x, x); }

float MathUtil::RandomUpTo(float x) { return engine::Random::Range(0.0f, x); }

float MathUtil::MoveTowardsPerSecond(float current, float target, float speed) {
    if (current == target) return target;
    const float step = engine::Time::deltaTime() * speed;
    // Landing on target keeps the last step from passing it: 9.5 heading for 10 with step 1 gives
    // 10, not 10.5.
    if (std::fabs(target - current) < step) return target;
    return current + step * engine::Mathf::Sign(target - current);
}

bool MathUtil::IsInvalid(float x) { return std::isnan(x) || std::isinf(x); }

} // namespace skarvel
