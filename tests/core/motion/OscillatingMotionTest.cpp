/*
 * Steps the engine with a chosen frame length and checks where an oscillating object ends up. The
 * motion adds its swing to wherever the object is, through the transform once a frame or through a
 * kinematic body in the fixed step. Axes are assigned after the component is added but before the
 * first step, because their random spread has been applied by the end of that step. Counted users
 * can also switch the component on and off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/motion/OscillatingMotion.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel {
namespace {

using engine::Ref;
using engine::Vector3;

// With these defaults one cycle takes a second. Phase is a fraction of a cycle, so 0.25 starts at
// the top of the swing.
OscillationAxis UpAxis(float amplitude = 1.0f, float speed = 4.0f, float phase = 0.0f) {
    OscillationAxis axis;
    axis.direction = Vector3::up();
    axis.amplitude = amplitude;
    axis.speed = speed;
    axis.phase = phase;
    return axis;
}

class OscillatingMotionTest : public engine::testing::PhysicsTest {
protected:
    /// An object at rest height 2 oscillating along axes.
    Ref<OscillatingMotion> Oscillator(std::vector<OscillationAxis> axes) {
        auto object = Make("Oscillator");
        object->transform()->set_position({0.0f, 2.0f, 0.0f});
        auto motion = object->AddComponent<OscillatingMotion>();
        motion->axes = std::move(axes);
        return motion;
    }
    /// A motion on an object whose component is disabled when it wakes.
    Ref<OscillatingMotion> DisabledAtWake() {
        auto object = Make("Sleeper");
        // An inactive object holds back the wake-up, so the component is already disabled when
        // activation wakes it.
        object->SetActive(false);
        auto motion = object->AddComponent<OscillatingMotion>();
        motion->set_enabled(false);
        object->SetActive(true);
        return motion;
    }
    float Height(const Ref<OscillatingMotion>& motion) { return motion->transform()->position().y; }
};

TEST_F(OscillatingMotionTest, OneAxisSwingsOneUnitEachWayOncePerSecond) {
    runtime().time().frameTime = 0.01;  // exact quarter periods
    auto motion = Oscillator({UpAxis()});
    Step();
    EXPECT_NEAR(Height(motion), 2.0f + std::sin(6.2831855f * 0.01f), 1e-4f) << "starts from rest height";
    struct Sample { int frames; float height; };
    // The samples land on frames 25, 50, 75 and 100, a quarter second apart: top, rest, bottom,
    // rest.
    for (const Sample sample : {Sample{24, 3.0f}, Sample{25, 2.0f}, Sample{25, 1.0f}, Sample{25, 2.0f}}) {
        Step(sample.frames);
        EXPECT_NEAR(Height(motion), sample.height, 1e-3f) << "at frame " << engine::Time::frameCount();
    }
}

TEST_F(OscillatingMotionTest, KeepsMovementMadeByOthers) {
    runtime().time().frameTime = 0.01;
    auto motion = Oscillator({UpAxis()});
    Step(25);  // at the top
    // At the top the height is 3, and this lifts it to 6. Half a cycle later the offset has gone
    // from +1 to -1, so the height is 6 - 2 = 4; writing rest height plus offset would lose the
    // move.
    motion->transform()->set_position(motion->transform()->position() + Vector3{5.0f, 3.0f, 0.0f});
    Step(50);  // at the bottom
    const Vector3 position = motion->transform()->position();
    EXPECT_NEAR(position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f + 3.0f - 1.0f, 1e-3f);
}

TEST_F(OscillatingMotionTest, ABodyMovesThroughMovePositionInTheFixedStep) {
    auto object = Make("BodyOscillator");
    object->transform()->set_position({0.0f, 2.0f, 0.0f});
    object->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto moved = object->AddComponent<OscillatingMotion>();
    moved->axes = {UpAxis()};

    runtime().time().frameTime = 0.04;  // two fixed steps per frame
    Step();
    // The two fixed steps add up to 0.04 s of swing. Advancing in the frame update as well would
    // run the motion ahead of this.
    const float expected = 2.0f + std::sin(6.2831855f * 0.04f);
    EXPECT_NEAR(object->transform()->position().y, expected, 1e-4f) << "two fixed steps, no frame step";
    EXPECT_NEAR(object->GetComponent<engine::Rigidbody>()->position().y, expected, 1e-4f);
}

TEST_F(OscillatingMotionTest, UsersSwitchOnAComponentThatWokeDisabled) {
    auto motion = DisabledAtWake();
    motion->AddUser();
    motion->AddUser();
    EXPECT_TRUE(motion->enabled());
    motion->RemoveUser();
    EXPECT_TRUE(motion->enabled()) << "one user is left";
    // Removing the last user returns the component to the state it woke in, here disabled.
    motion->RemoveUser();
    EXPECT_FALSE(motion->enabled());

    auto enabled = Oscillator({});
    enabled->AddUser();
    enabled->RemoveUser();
    EXPECT_TRUE(enabled->enabled()) << "it was enabled at wake";
}

TEST_F(OscillatingMotionTest, DegenerateAxesKeepAValidPosition) {
    struct Case { const char* name; std::vector<OscillationAxis> axes; float height; };
    // In the last case a quarter-cycle phase gives 2 + 0.5 * sin(90 degrees) = 2.5, and zero speed
    // keeps it there.
    const Case cases[] = {
        {"no axes", {}, 2.0f},
        {"zero amplitude", {UpAxis(0.0f)}, 2.0f},
        {"zero amplitude and speed", {UpAxis(0.0f, 0.0f)}, 2.0f},
        {"zero speed holds the starting offset", {UpAxis(0.5f, 0.0f, 0.25f)}, 2.5f},
    };
    for (const Case& c : cases) {
        auto motion = Oscillator(c.axes);
        Step(30);
        EXPECT_TRUE(std::isfinite(Height(motion))) << c.name;
        EXPECT_NEAR(Height(motion), c.height, 1e-5f) << c.name;
        engine::Object::DestroyImmediate(motion->gameObject());
    }
}

TEST_F(OscillatingMotionTest, SpreadsTheAxesOnceBeforeTheFirstStep) {
    // A fixed seed makes the draw repeatable, so the check that the amplitude changed cannot fail
    // by chance.
    engine::Random::InitState(42);
    OscillationAxis axis = UpAxis();
    axis.amplitudeVariance = 0.5f;
    axis.phaseVariance = 0.25f;
    auto motion = Oscillator({axis});
    Step();
    const OscillationAxis spread = motion->axes[0];
    EXPECT_NE(spread.amplitude, 1.0f);
    EXPECT_GE(spread.amplitude, 0.5f);
    EXPECT_LE(spread.amplitude, 1.5f);
    EXPECT_EQ(spread.speed, 4.0f) << "no speed variance";
    motion->set_enabled(false);
    motion->set_enabled(true);
    Step();
    EXPECT_EQ(motion->axes[0].amplitude, spread.amplitude) << "enabling again does not spread again";
    engine::Random::ResetState();
}

} // namespace
} // namespace skarvel
