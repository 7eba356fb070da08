#pragma once
// An angle on a circle in degrees or radians, with circular distance, difference, midpoint
// and ordering. The stored value is normalised into one period lazily, when it is read.

#include <cstdint>
#include <string>

#include "core/math/AngleUnit.h"
#include "engine/lang/Box.h"

namespace skarvel {

class Angle {
public:
    /// Unit 0 and value 0.
    constexpr Angle() = default;
    /// Stores both unchanged.
    constexpr Angle(AngleUnit unit, float value) : unit_(unit), value_(value) {}
    /// Value 0 in the unit.
    constexpr explicit Angle(AngleUnit unit) : unit_(unit) {}

    /// An angle in degrees.
    static Angle FromDegrees(float value) { return Angle(AngleUnit::Degrees, value); }
    /// An angle in radians.
    static Angle FromRadians(float value) { return Angle(AngleUnit::Radians, value); }

    /// The unit of the stored value.
    AngleUnit Unit() const { return unit_; }
    /// Converts the angle to another unit; unit 0 throws InvalidOperationError.
    void set_Unit(AngleUnit unit) { ConvertTo(unit); }
    /// Converts the angle to another unit (normalised first); unit 0 throws InvalidOperationError.
    void ConvertTo(AngleUnit unit);

    /// Normalises; the angle in degrees.
    float Degrees() const;
    /// Sets the angle from degrees, not normalised.
    void set_Degrees(float value);
    /// Normalises; the angle in radians.
    float Radians() const;
    /// Sets the angle from radians, not normalised.
    void set_Radians(float value);
    /// Normalises; the angle in the given unit.
    float GetValue(AngleUnit unit) const;
    /// Sets the angle from a value in the given unit, not normalised.
    void SetValue(AngleUnit unit, float value);
    /// Normalises; the value in the angle's own unit.
    float Value() const;
    /// A full turn in the angle's unit.
    float Period() const { return PeriodOf(unit_); }
    /// Half a turn in the angle's unit.
    float HalfPeriod() const { return HalfPeriodOf(unit_); }
    /// "value unit", the stored value with two decimals.
    std::string ToString() const;

    /// Stored value plus the other angle (normalised, in this unit).
    Angle Add(const Angle& other) const { return WithValue(value_ + OtherValue(other)); }
    /// Stored value plus x.
    Angle Add(float x) const { return WithValue(value_ + x); }
    /// Stored value minus the other angle.
    Angle Subtract(const Angle& other) const { return WithValue(value_ - OtherValue(other)); }
    /// Stored value minus x.
    Angle Subtract(float x) const { return WithValue(value_ - x); }
    /// Stored value times the other angle.
    Angle Multiply(const Angle& other) const { return WithValue(value_ * OtherValue(other)); }
    /// Stored value times x.
    Angle Multiply(float x) const { return WithValue(value_ * x); }
    /// Stored value divided by the other angle.
    Angle Divide(const Angle& other) const { return WithValue(value_ / OtherValue(other)); }
    /// Stored value divided by x.
    Angle Divide(float x) const { return WithValue(value_ / x); }
    /// Half a turn further on.
    Angle Opposite() const { return WithValue(value_ + HalfPeriod()); }
    /// Half a turn further on from angle.
    static Angle Opposite(const Angle& angle) { return angle.Opposite(); }
    /// Unsigned shortest distance to x.
    Angle DistanceTo(float x) const;
    /// Unsigned shortest distance to the other angle.
    Angle DistanceTo(const Angle& other) const { return DistanceTo(OtherValue(other)); }
    /// Signed shortest difference from this angle to x.
    float DeltaTo(float x) const;
    /// Signed shortest difference from this angle to the other one.
    float DeltaTo(const Angle& other) const { return DeltaTo(OtherValue(other)); }
    /// The circular midpoint, in a's unit and not normalised.
    static Angle Midpoint(const Angle& a, const Angle& b);

    /// Normalises; exact equality with the other angle in this unit.
    bool Equals(const Angle& other) const { return Value() == OtherValue(other); }
    /// Normalises; exact equality with x.
    bool Equals(float x) const { return Value() == x; }
    /// A boxed float or Angle compares as above; anything else, null included, is unequal.
    bool Equals(const engine::Box& other) const;
    /// The hash of the stored value; the unit plays no part.
    int32_t GetHashCode() const;
    /// Whether x lies exactly half a turn from the stored value (no wrap-around).
    bool IsOpposite(float x) const { return value_ + HalfPeriod() == x || value_ == HalfPeriod() + x; }
    /// Whether the other angle lies exactly half a turn away.
    bool IsOpposite(const Angle& other) const { return IsOpposite(OtherValue(other)); }
    /// Normalises; whether the angle lies ahead of x within half a turn.
    bool IsGreaterThan(float x) const;
    /// Normalises; whether the angle lies behind x (opposite angles are behind each other).
    bool IsLessThan(float x) const;
    /// Not IsLessThan.
    bool IsGreaterThanOrEqual(float x) const { return !IsLessThan(x); }
    /// Not IsGreaterThan.
    bool IsLessThanOrEqual(float x) const { return !IsGreaterThan(x); }
    /// IsGreaterThan with the other angle in this unit.
    bool IsGreaterThan(const Angle& other) const { return IsGreaterThan(OtherValue(other)); }
    /// IsLessThan with the other angle in this unit.
    bool IsLessThan(const Angle& other) const { return IsLessThan(OtherValue(other)); }
    /// IsGreaterThanOrEqual with the other angle in this unit.
    bool IsGreaterThanOrEqual(const Angle& other) const { return IsGreaterThanOrEqual(OtherValue(other)); }
    /// IsLessThanOrEqual with the other angle in this unit.
    bool IsLessThanOrEqual(const Angle& other) const { return IsLessThanOrEqual(OtherValue(other)); }
    /// The stored value against x in the float total order (NaN lowest): -1, 0 or 1.
    int32_t CompareTo(float x) const;
    /// The stored value against the other angle in this unit.
    int32_t CompareTo(const Angle& other) const { return CompareTo(OtherValue(other)); }
    /// Null gives 1; a boxed float or Angle compares as above; anything else throws ArgumentError.
    int32_t CompareTo(const engine::Box& other) const;

    /// A full turn in the unit (the radian figure for any unit but degrees).
    static float PeriodOf(AngleUnit unit);
    /// Half a turn in the unit.
    static float HalfPeriodOf(AngleUnit unit);
    /// x converted from one unit to another.
    static float Convert(float x, AngleUnit from, AngleUnit to);

    friend Angle operator+(const Angle& a, const Angle& b) { return a.Add(b); }
    friend Angle operator+(const Angle& a, float x) { return a.Add(x); }
    friend Angle operator-(const Angle& a, const Angle& b) { return a.Subtract(b); }
    friend Angle operator-(const Angle& a, float x) { return a.Subtract(x); }
    friend Angle operator*(const Angle& a, float x) { return a.Multiply(x); }
    friend Angle operator*(float x, const Angle& a) { return a.Multiply(x); }
    friend Angle operator/(const Angle& a, float x) { return a.Divide(x); }
    // The operators take copies, so the normalising they do never reaches the caller's angle.
    friend bool operator==(Angle a, const Angle& b) { return a.Equals(b); }
    friend bool operator==(Angle a, float x) { return a.Value() == x; }
    friend bool operator==(float x, Angle a) { return a.Value() == x; }
    friend bool operator!=(Angle a, const Angle& b) { return !(a == b); }
    friend bool operator!=(Angle a, float x) { return !(a == x); }
    friend bool operator!=(float x, Angle a) { return !(a == x); }
    friend bool operator<(Angle a, const Angle& b) { return a.IsLessThan(b); }
    friend bool operator>(Angle a, const Angle& b) { return a.IsGreaterThan(b); }
    friend bool operator<=(Angle a, const Angle& b) { return a.IsLessThanOrEqual(b); }
    friend bool operator>=(Angle a, const Angle& b) { return a.IsGreaterThanOrEqual(b); }
    friend bool operator<(Angle a, float x) { return a.IsLessThan(x); }
    friend bool operator>(Angle a, float x) { return a.IsGreaterThan(x); }
    friend bool operator<=(Angle a, float x) { return a.IsLessThanOrEqual(x); }
    friend bool operator>=(Angle a, float x) { return a.IsGreaterThanOrEqual(x); }
    // With the number first: the negation of the same operator with the operands swapped.
    friend bool operator<(float x, const Angle& a) { return !(a < x); }
    friend bool operator>(float x, const Angle& a) { return !(a > x); }
    friend bool operator<=(float x, const Angle& a) { return !(a <= x); }
    friend bool operator>=(float x, const Angle& a) { return !(a >= x); }

private:
    /// Wraps the stored value into [0, period) from -period upwards, in place.
    void Normalize() const;
    /// The other angle normalised in its own unit (it is not modified), then in this unit.
    float OtherValue(const Angle& other) const;
    Angle WithValue(float value) const { return Angle(unit_, value); }

    AngleUnit unit_ = static_cast<AngleUnit>(0);
    // Reads normalise in place, as the value type's readers do on whatever copy they run on.
    mutable float value_ = 0.0f;
};

} // namespace skarvel
