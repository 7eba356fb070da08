/*
 * Checks how a tween gets the maths for its value type and what that maths computes. A tween
 * captures its start, end and delta, and Evaluate then passes them with a progress value to the
 * attached accessor. Linear, spherical, delegate and operator maths are each attached either by
 * Prepare or by a direct TryAttach, and the tests compare the accessor chosen as well as the
 * numbers. The value structs differ only in the operators they offer, which decides whether
 * operator maths accepts them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/tween/support/ConsoleFixture.h"
#include "tests/tween/support/TweenTargets.h"
#include "tween/math/LinearMath.h"
#include "tween/math/OperatorMath.h"
#include "tween/math/SphericalMath.h"
#include "tween/math/ValueMathRegistry.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {
namespace {

using engine::Color;
using engine::LogType;
using engine::Quaternion;
using engine::Vector3;
using testing_targets::Lamp;
using testing_targets::MakeTween;

// A value type with the three operators operator maths needs.
struct Money {
    float amount = 0.0f;
    friend Money operator+(const Money& a, const Money& b) { return {a.amount + b.amount}; }
    friend Money operator-(const Money& a, const Money& b) { return {a.amount - b.amount}; }
    friend Money operator*(const Money& a, float t) { return {a.amount * t}; }
};
// Addition and subtraction, but no scaling by a float.
struct Tally {
    int count = 0;
    friend Tally operator+(const Tally& a, const Tally& b) { return {a.count + b.count}; }
    friend Tally operator-(const Tally& a, const Tally& b) { return {a.count - b.count}; }
};
// The same shape as Money, for operator maths alone (Money gets delegate maths registered).
struct Coin {
    float amount = 0.0f;
    friend Coin operator+(const Coin& a, const Coin& b) { return {a.amount + b.amount}; }
    friend Coin operator-(const Coin& a, const Coin& b) { return {a.amount - b.amount}; }
    friend Coin operator*(const Coin& a, float t) { return {a.amount * t}; }
};
// Holds one value that operator maths can handle and one that it must refuse, so both outcomes can
// be tested on the same target.
struct Wallet {
    Coin coin;
    Tally tally;
};

class ValueMathTest : public ConsoleFixture {
protected:
    // The base fixture is set up first. Lamp properties are registered before any tween looks one
    // up by name, and level 2 on the root lets warnings and errors through to the log checks.
    void SetUp() override {
        ConsoleFixture::SetUp();
        testing_targets::RegisterLampProperties();
        root = std::make_shared<TweenSettings>();
        root->SetLogLevel(2);
        lamp = std::make_shared<Lamp>();
    }
    // Builds a one-second tween under the root. Each mode uses only some of the values, so callers
    // pass zeros or empty braces for the others: a By tween, for instance, takes its start from
    // the lamp and its delta from the last argument.
    template <class V>
    std::shared_ptr<PropertyTween<Lamp, V>> Tween(TweenMode mode, const std::string& name, V from, V to, V by = V{}) {
        auto tween = MakeTween<Lamp, V>(mode, lamp, name, 1.0f, from, to, by, root);
        return tween;
    }
    std::shared_ptr<TweenSettings> root;
    std::shared_ptr<Lamp> lamp;
    // An empty accessor state, for calling the maths directly without a tween.
    engine::Box none;
};

void ExpectVector(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

// Progress is not limited to 0..1: from 2 with a delta of 3, progress 1.5 gives 2 + 3 * 1.5 = 6.5.
// Eases that overshoot their end depend on this.
TEST_F(ValueMathTest, LinearMathIsNotClamped) {
    FloatMath& math = *FloatMath::Instance();
    const float delta = math.Difference(2.0f, 5.0f, none);
    EXPECT_FLOAT_EQ(delta, 3.0f);
    EXPECT_FLOAT_EQ(math.Interpolate(2.0f, 5.0f, delta, none, 0.5f), 3.5f);
    EXPECT_FLOAT_EQ(math.Interpolate(2.0f, 5.0f, delta, none, 1.5f), 6.5f);
    EXPECT_FLOAT_EQ(math.Interpolate(2.0f, 99.0f, delta, none, 1.0f), 5.0f);  // `to` is not read
    EXPECT_FLOAT_EQ(math.Add(2.0f, 3.0f, none), 5.0f);

    const Color from(0, 0.5f, 1, 0), to(1, 0.5f, 0, 1);
    // Each channel moves by its own delta: blue goes 1 - 1 * 0.25 = 0.75 while red and alpha rise
    // to 0.25. Green has no delta and stays put.
    const Color mid = ColorMath::Instance()->Interpolate(from, to, to - from, none, 0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.25f);
    EXPECT_FLOAT_EQ(mid.b, 0.75f);
    EXPECT_FLOAT_EQ(mid.a, 0.25f);
    EXPECT_FLOAT_EQ(ColorMath::Instance()->Interpolate(from, to, to - from, none, 2.0f).a, 2.0f);

    const Vector3 v = Vector3Math::Instance()->Interpolate({1, 2, 3}, {}, {2, -2, 0}, none, 0.5f);
    ExpectVector(v, {2, 1, 3});
    // The fraction is dropped, not floored: 0 - 5 * 0.5 = -2.5 becomes -2, and 1 + 4 * 0.6 = 3.4
    // becomes 3.
    EXPECT_EQ(IntMath::Instance()->Interpolate(0, 0, -5, none, 0.5f), -2);
    EXPECT_EQ(IntMath::Instance()->Interpolate(1, 0, 4, none, 0.6f), 3);
    EXPECT_DOUBLE_EQ(DoubleMath::Instance()->Interpolate(1.0, 0.0, 2.0, none, 0.25f), 1.5);
}

// Prepare reads the start, 2, from the lamp and derives the end as 2 + 3 = 5. The zeros passed as
// start and end play no part.
TEST_F(ValueMathTest, ByTweenEndsAtStartPlusDelta) {
    lamp->brightness = 2.0f;
    auto tween = Tween<float>(TweenMode::By, "brightness", 0, 0, 3);
    ASSERT_TRUE(tween->Prepare(true));
    EXPECT_FLOAT_EQ(tween->To(), 5.0f);
    EXPECT_FLOAT_EQ(tween->Evaluate(1.0f), 5.0f);
}

TEST_F(ValueMathTest, ATypeWithoutMathLeavesTheSlotEmpty) {
    // Getter and setter are both present, so the missing maths is the only reason left for Prepare
    // to fail. DoubleMath exists as a class, but no maths is registered for double.
    PropertyRegistry::Register<Lamp, double>(
        "exact", ValueGetter<Lamp, double>::FromFunction([](Lamp&) { return 1.0; }),
        ValueSetter<Lamp, double>::FromFunction([](Lamp&, const double&) {}));
    auto tween = Tween<double>(TweenMode::To, "exact", 0, 1);
    EXPECT_FALSE(ValueMathRegistry::TryAttach(tween.get(), true));
    EXPECT_FALSE(tween->Prepare(false));
    EXPECT_FALSE(tween->MathAccessor());
    EXPECT_NE(Lines(LogType::Error).back().find("lacks an accessor"), std::string::npos);
    EXPECT_FALSE(ValueMathRegistry::Contains(engine::Type::Of<double>()));
}

TEST_F(ValueMathTest, DelegateMathServesACompleteRecordOnly) {
    // FromTo supplies both ends, so the maths can be tested without reading the start from the
    // lamp.
    auto tween = Tween<Money>(TweenMode::FromTo, "cash", Money{1}, Money{5});
    // The add function is left empty. Two out of three is not enough: the record counts as
    // incomplete and attaching is refused.
    ValueMathRegistry::RegisterDelegates<Money>(
        DifferenceFunction<Money>::FromFunction([](const Money& f, const Money& t) { return t - f; }), {},
        InterpolateFunction<Money>::FromFunction(
            [](const Money& f, const Money&, const Money& d, float t) { return f + d * t; }));
    EXPECT_FALSE(ValueMathRegistry::GetDelegates<Money>().IsComplete());
    EXPECT_FALSE(ValueMathRegistry::TryAttach(tween.get(), true));

    // Registering again replaces the incomplete record. The doubled step marks the result as
    // coming from this callable: 1 + 4 * 0.25 * 2 = 3, where plain linear maths would give 2.
    ValueMathRegistry::RegisterDelegates<Money>(
        DifferenceFunction<Money>::FromFunction([](const Money& f, const Money& t) { return t - f; }),
        AddFunction<Money>::FromFunction([](const Money& v, const Money& d) { return v + d; }),
        InterpolateFunction<Money>::FromFunction(
            [](const Money& f, const Money&, const Money& d, float t) { return f + d * t * 2.0f; }));
    ASSERT_TRUE(ValueMathRegistry::TryAttach(tween.get(), true));
    tween->CaptureValues();
    EXPECT_FLOAT_EQ(tween->By().amount, 4.0f);
    EXPECT_FLOAT_EQ(tween->Evaluate(0.25f).amount, 3.0f);

    // A throwing callable fails the tween.
    ValueMathRegistry::RegisterDelegates<Money>(
        DifferenceFunction<Money>::FromFunction([](const Money&, const Money&) -> Money { throw std::runtime_error("broke"); }),
        AddFunction<Money>::FromFunction([](const Money& v, const Money&) { return v; }),
        InterpolateFunction<Money>::FromFunction([](const Money& f, const Money&, const Money&, float) { return f; }));
    auto failing = Tween<Money>(TweenMode::FromTo, "cash", Money{1}, Money{5});
    ASSERT_TRUE(ValueMathRegistry::TryAttach(failing.get(), true));
    // The exception is caught inside the capture. It shows up as the Failed state, with the values
    // left uncaptured, and does not reach the caller.
    EXPECT_NO_THROW(failing->CaptureValues());
    EXPECT_EQ(failing->State(), TweenState::Failed);
    EXPECT_FALSE(failing->ValuesCaptured());
}

TEST_F(ValueMathTest, QuaternionsSlerpAndStopAtTheEnds) {
    lamp->turn = Quaternion::identity();
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up());
    auto tween = Tween<Quaternion>(TweenMode::To, "turn", {}, quarter);
    ASSERT_TRUE(tween->Prepare(true));
    EXPECT_TRUE(tween->MathAccessor() == SphericalMath::QuaternionAccessor());
    // Halfway through a 90 degree turn is 45 degrees about the same axis. Comparing by angle
    // avoids component checks, which would fail when a rotation is stored with the opposite sign.
    EXPECT_NEAR(Quaternion::Angle(tween->Evaluate(0.5f), Quaternion::AngleAxis(45, Vector3::up())), 0.0f, 0.05f);
    // Unlike linear maths, progress beyond 1 stays at the end rotation.
    EXPECT_NEAR(Quaternion::Angle(tween->Evaluate(1.2f), quarter), 0.0f, 0.05f);

    // By: end = start * by.
    const Quaternion start = Quaternion::AngleAxis(30, Vector3::right());
    lamp->turn = start;
    auto by = Tween<Quaternion>(TweenMode::By, "turn", {}, {}, quarter);
    ASSERT_TRUE(by->Prepare(true));
    EXPECT_NEAR(Quaternion::Angle(by->To(), start * quarter), 0.0f, 0.05f);
}

TEST_F(ValueMathTest, PrefixedVector3PropertiesSlerpInAnyCase) {
    lamp->offset = Vector3(1, 0, 0);
    auto linear = Tween<Vector3>(TweenMode::To, "offset", {}, Vector3(0, 1, 0));
    ASSERT_TRUE(linear->Prepare(true));
    EXPECT_TRUE(linear->MathAccessor() == Vector3Math::Instance());
    // The straight line cuts the corner: its midpoint is (0.5, 0.5, 0), shorter than either end.
    ExpectVector(linear->Evaluate(0.5f), {0.5f, 0.5f, 0});

    // Registered as "SlerpOffset": the spherical offer, coming last, replaces the linear one.
    auto arc = Tween<Vector3>(TweenMode::To, "SlerpOffset", {}, Vector3(0, 1, 0));
    ASSERT_TRUE(arc->Prepare(true));
    EXPECT_TRUE(arc->MathAccessor() == SphericalMath::Vector3Accessor());
    // The arc keeps the length at 1, so the midpoint has 0.7071 on both axes. Progress 1.5 stops
    // at the end value.
    ExpectVector(arc->Evaluate(0.5f), {0.70710677f, 0.70710677f, 0});
    ExpectVector(arc->Evaluate(1.5f), {0, 1, 0});

    EXPECT_TRUE(SphericalMath::HasSphericalPrefix("SLERPx"));
    EXPECT_FALSE(SphericalMath::HasSphericalPrefix("sler"));
    // The prefix alone is not enough; a float has no spherical maths, so attaching is refused.
    auto brightness = Tween<float>(TweenMode::To, "slerpBrightness", 0, 1);
    EXPECT_FALSE(SphericalMath::TryAttach(brightness.get(), true));
    engine::Box state;
    const auto error = SphericalMath::Vector3Accessor()->Check(*brightness, AccessorRole::ValueMath, state);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("System.Single"), std::string::npos) << *error;
    // The same check accepts a Vector3 tween on the quaternion accessor: it turns away the float,
    // but not the other spherical type.
    EXPECT_FALSE(SphericalMath::QuaternionAccessor()->Check(*arc, AccessorRole::ValueMath, state).has_value());
}

TEST_F(ValueMathTest, OperatorMathUsesTheTypesOperatorsUnlessMathIsRegistered) {
    auto wallet = std::make_shared<Wallet>();
    auto cash = MakeTween<Wallet, Coin>(TweenMode::FromTo, wallet, "coin", 1.0f, Coin{2}, Coin{6}, {}, root);
    // Takes the delta from the type's own operators: 6 - 2 = 4, and a quarter of the way is 2 + 4
    // * 0.25 = 3.
    ASSERT_TRUE(OperatorMath<Coin>::TryAttach(cash.get(), false));
    EXPECT_TRUE(cash->MathAccessor() == OperatorMath<Coin>::Instance());
    cash->CaptureValues();
    EXPECT_FLOAT_EQ(cash->By().amount, 4.0f);
    EXPECT_FLOAT_EQ(cash->Evaluate(0.25f).amount, 3.0f);

    auto tally = MakeTween<Wallet, Tally>(TweenMode::FromTo, wallet, "tally", 1.0f, Tally{1}, Tally{3}, {}, root);
    // The missing multiplication is reported as false at run time and is not a compile error, so
    // operator maths can be tried on any of these types.
    EXPECT_FALSE(OperatorMath<Tally>::TryAttach(tally.get(), false));
    EXPECT_FALSE(tally->MathAccessor());

    // Registered math wins and is attached as overridable whatever the caller asked.
    auto brightness = Tween<float>(TweenMode::FromTo, "brightness", 0, 1);
    ASSERT_TRUE(OperatorMath<float>::TryAttach(brightness.get(), false));
    EXPECT_TRUE(brightness->MathAccessor() == FloatMath::Instance());
    // The call returns true although the offer is not taken, so the return value does not tell
    // whether the accessor changed; the slot itself has to be read.
    EXPECT_TRUE(brightness->SetAccessor(IntMath::Instance(), true, {}));  // not IValueMath<float>: nothing changes
    EXPECT_TRUE(brightness->MathAccessor() == FloatMath::Instance());
}

} // namespace
} // namespace skarvel
