/*
 * Implements circular arithmetic on a raw float and its unit. Setters and arithmetic store values
 * unwrapped; reads such as Value and GetValue wrap value_ in place, even on a const angle.
 * ToString, CompareTo and DistanceTo use the stored value as it is, so an earlier read can change
 * their result: 370 degrees prints as 370.00, but as 10.00 once Value has run. Overloads taking a
 * float expect it in the angle's own unit.
 */
#include "core/math/Angle.h"

#include <cmath>

#include "engine/math/MathDetail.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"

namespace skarvel {

namespace {

const char* UnitName(AngleUnit unit) {
    switch (unit) {
    case AngleUnit::Degrees: return "Degrees";
    case AngleUnit::Radians: return "Radians";
    }
    // A default-constructed angle has unit 0 and prints as "0.00 0".
    return "0";
}

} // namespace

float Angle::PeriodOf(AngleUnit unit) { return unit == AngleUnit::Degrees ? 360.0f : 2.0f * engine::Mathf::PI; }

float Angle::HalfPeriodOf(AngleUnit unit) { return unit == AngleUnit::Degrees ? 180.0f : engine::Mathf::PI; }

float Angle::Convert(float x, AngleUnit from, AngleUnit to) {
    if (from == to) return x;
    return to == AngleUnit::Degrees ? x * engine::Mathf::Rad2Deg : x * engine::Mathf::Deg2Rad;
}

void Angle::Normalize() const {
    const float period = Period();
    // fmod keeps the sign of its dividend, so a period is added first: -90 degrees becomes 270.
    value_ = std::fmod(value_ + period, period);
}

float Angle::OtherValue(const Angle& other) const {
    const float period = other.Period();
    return Convert(std::fmod(other.value_ + period, period), other.unit_, unit_);
}

void Angle::ConvertTo(AngleUnit unit) {
    if (unit == static_cast<AngleUnit>(0)) throw engine::InvalidOperationError("An angle needs a unit.");
    if (unit == unit_) return;
    // GetValue converts from the current unit_, so the unit may change only afterwards.
    value_ = GetValue(unit);
    unit_ = unit;
}

float Angle::Degrees() const {
    Normalize();
    return unit_ == AngleUnit::Degrees ? value_ : value_ * engine::Mathf::Rad2Deg;
}

void Angle::set_Degrees(float value) { value_ = unit_ == AngleUnit::Degrees ? value : value * engine::Mathf::Deg2Rad; }

float Angle::Radians() const {
    Normalize();
    return unit_ == AngleUnit::Radians ? value_ : value_ * engine::Mathf::Deg2Rad;
}

void Angle::set_Radians(float value) { value_ = unit_ == AngleUnit::Radians ? value : value * engine::Mathf::Rad2Deg; }

float Angle::GetValue(AngleUnit unit) const {
    Normalize();
    return Convert(value_, unit_, unit);
}

void Angle::SetValue(AngleUnit unit, float value) { value_ = Convert(value, unit, unit_); }

float Angle::Value() const {
    Normalize();
    return value_;
}

std::string Angle::ToString() const { return engine::Format("{0} {1}", engine::ToText(value_, "F2"), UnitName(unit_)); }

Angle Angle::DistanceTo(float x) const {
    const float d = std::fabs(value_ - x);
    // Past half a turn the other way round is shorter: 350 and 10 differ by 340, giving 20. This
    // relies on both values lying within one period of each other.
    return WithValue(d <= HalfPeriod() ? d : Period() - d);
}

float Angle::DeltaTo(float x) const {
    const float d = x - value_;
    if (std::isnan(d) || std::fabs(d) <= HalfPeriod()) return d;
    // The short way runs against the sign of d: from 350 to 10, d is -340 and the result is +20.
    // Exactly half a turn returned above with its sign kept.
    return (Period() - std::fabs(d)) * -engine::Mathf::Sign(d);
}

Angle Angle::Midpoint(const Angle& a, const Angle& b) {
    const float alpha = std::fmod(a.value_ + a.Period(), a.Period());
    const float beta = a.OtherValue(b);
    const float middle = (alpha + beta) * 0.5f;
    const float half = a.HalfPeriod();
    // More than half a turn apart: the short way round passes the other side.
    const bool farApart = half + beta < alpha || half + alpha < beta;
    // For 350 and 20 degrees the plain mean is 185; since 180 + 20 < 350, half a turn is added,
    // giving 365, the same direction as 5.
    return a.WithValue(farApart ? middle + half : middle);
}

bool Angle::Equals(const engine::Box& other) const {
    if (other.Is<float>()) return Equals(other.As<float>());
    if (other.Is<Angle>()) return Equals(other.As<Angle>());
    return false;
}

int32_t Angle::GetHashCode() const { return engine::detail::FloatHash(value_); }

bool Angle::IsGreaterThan(float x) const {
    Normalize();
    const float a = value_;
    if (a == x) return false;
    const float half = HalfPeriod();
    // The half turn behind a wraps through zero when a is below half: 10 is ahead of 350 because
    // 350 > 190. Both bounds are strict, so an angle exactly opposite is not ahead.
    if (a >= half) return a - half < x && x < a;
    return x < a || x > a + half;
}

bool Angle::IsLessThan(float x) const {
    if (IsGreaterThan(x)) return false;
    Normalize();
    // Whatever is neither ahead nor equal counts as behind, so 90 and 270 are each less than the
    // other, and a NaN on either side also yields true.
    return value_ != x;
}

int32_t Angle::CompareTo(float x) const {
    // A linear order without wrapping: 350 sorts after 10, although IsGreaterThan puts 10 ahead.
    if (value_ < x) return -1;
    if (value_ > x) return 1;
    if (value_ == x) return 0;
    // At least one is NaN: NaN sorts lowest and equals itself.
    if (std::isnan(value_)) return std::isnan(x) ? 0 : -1;
    return 1;
}

int32_t Angle::CompareTo(const engine::Box& other) const {
    if (other.IsNull()) return 1;
    if (other.Is<float>()) return CompareTo(other.As<float>());
    if (other.Is<Angle>()) return CompareTo(other.As<Angle>());
    throw engine::ArgumentError("Value does not fall within the expected range.");
}

} // namespace skarvel
