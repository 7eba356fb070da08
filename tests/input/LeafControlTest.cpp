/*
 * Pins down the values that axis, stick and button controls compute from their bindings, and the
 * text in which their settings are stored. Most tests add a control to the fixture's library, set
 * a reading, step a frame and compare the answer. Settings that a control does not set itself come
 * from the library, so tests that expect an analog reading back unscaled first set a dead zone of
 * 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/time/Time.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/controls/QueryMode.h"
#include "input/controls/StickControl.h"
#include "tests/input/InputFixture.h"
#include "tests/support/CommaLocale.h"

namespace skarvel::testing {
namespace {

class LeafControlTest : public InputFixture {};

using engine::testing::CommaLocale;

TEST_F(LeafControlTest, TheDeadZoneRescalesWhatIsLeftOfAnAxis) {
    auto axis = Add(std::make_shared<AxisControl>("Steer", Pad("x", true)));
    axis->set_DeadZone(0.2f);
    // What is left above the dead zone is stretched to the full range and keeps its sign: 0.6
    // gives (0.6 - 0.2) / (1 - 0.2) = 0.5, 0.1 lies inside the zone and gives 0, and 1 stays 1.
    const std::vector<std::pair<float, float>> cases{{0.6f, 0.5f}, {0.1f, 0.0f}, {-0.6f, -0.5f}, {1.0f, 1.0f}};
    for (const auto& [reading, expected] : cases) {
        Hold("x", reading);
        EXPECT_NEAR(library->GetAxis("Steer"), expected, 1e-6f) << reading;
    }
    axis->set_DeadZone(0.0f);
    Hold("x", -0.3f);
    EXPECT_FLOAT_EQ(library->GetAxis("Steer"), -0.3f);
    EXPECT_FLOAT_EQ(library->GetAxisValue("Steer", {}, QueryMode::kRaw), -0.3f);
}

TEST_F(LeafControlTest, DigitalAxesRampOnRealTimeAndStickRampsOnGameTime) {
    SetFrameTime(0.1);
    // Game time stands still while frames of 0.1 s still pass in real time, which separates the
    // two ramps.
    engine::Time::set_timeScale(0.0f);
    auto axis = Add(std::make_shared<AxisControl>("Walk", Pad("left"), Pad("right")));
    axis->set_Gravity(std::numeric_limits<float>::infinity());
    auto stick = Add(std::make_shared<StickControl>("Aim", Pad("l"), Pad("r"), Pad("d"), Pad("u")));
    // SetValue runs no frame, unlike Hold, so both readings are in place before the first counted
    // frame.
    pad->SetValue("right", 1.0f);
    pad->SetValue("r", 1.0f);
    std::vector<float> walked;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        walked.push_back(library->GetAxis("Walk"));
    }
    // The ramp gains 0.3 per frame of 0.1 s, that is 3 per second, and is capped: 0.3, 0.6, 0.9,
    // 1.
    for (size_t i = 0; i < walked.size(); ++i) EXPECT_NEAR(walked[i], std::min(1.0f, 0.3f * (i + 1)), 1e-5f) << i;
    EXPECT_EQ(library->GetAxis("Aim"), 0.0f) << "the stick waits for game time";
    Hold("right", 0.0f);
    EXPECT_EQ(library->GetAxis("Walk"), 0.0f) << "infinite gravity drops at once";

    engine::Time::set_timeScale(1.0f);
    Step();
    // One frame of game time gives one step of the ramp; the frames spent at time scale 0 are not
    // made up for.
    EXPECT_NEAR(stick->GetVector().x, 0.3f, 1e-5f);
}

TEST_F(LeafControlTest, ButtonsOnAnAxisHalfPressOnlyOnThatSide) {
    Add(std::make_shared<ButtonControl>("Back", Pad("y", true).Negative()));
    Hold("y", -0.7f);
    EXPECT_TRUE(library->GetButton("Back"));
    Hold("y", 0.7f);
    EXPECT_FALSE(library->GetButton("Back"));
}

TEST_F(LeafControlTest, AxesAnswerAsButtonsAndClaimByTheirValue) {
    library->set_DeadZone(0.0f);
    auto throttle = Add(std::make_shared<AxisControl>("Throttle", Pad("t", true), true));
    Hold("t", -1.0f);
    EXPECT_FLOAT_EQ(library->GetAxis("Throttle"), 1.0f) << "inverted";
    EXPECT_TRUE(throttle->GetButton(QueryMode::kDown));
    Step();
    EXPECT_EQ(throttle->GetAxis(), 0.0f) << "a claimed axis answers 0 from the next frame";
    Hold("t", 0.0f);
    // A reading of 0.3 is too small for a press but is not 0, so the question below answers false
    // and still claims the axis.
    Hold("t", 0.3f);
    EXPECT_FALSE(throttle->GetButton(QueryMode::kDown)) << "below the threshold";
    Step();
    EXPECT_EQ(throttle->GetAxis(), 0.0f) << "but claimed by its value";
}

TEST_F(LeafControlTest, AStickOfTwoAxesReadsTheirHalves) {
    library->set_DeadZone(0.0f);
    auto stick = Add(std::make_shared<StickControl>("Look", Pad("lx", true), Pad("ly", true)));
    pad->SetValue("lx", -1.0f);
    Hold("ly", 0.5f);
    EXPECT_EQ(stick->GetVector(), engine::Vector2(-1.0f, 0.5f));
    EXPECT_EQ(stick->GetVector(QueryMode::kRaw), engine::Vector2(-1.0f, 0.5f));
    // A stick asked for a single axis value gives the length of its vector, here the root of 1 +
    // 0.25, which is not capped at 1.
    EXPECT_NEAR(library->GetAxis("Look"), std::sqrt(1.25f), 1e-6f);
}

TEST_F(LeafControlTest, StoredSettingsUseADecimalPointAndReadOldCommas) {
    const CommaLocale comma;
    AxisControl axis("Steer", Pad("x", true));
    EXPECT_EQ(axis.GetStoredText(), std::nullopt);
    axis.SetBinding(0, Pad("y", true).Negative());
    // The parts are the two bindings, threshold, dead zone, sensitivity and gravity; -1 stands for
    // a setting the control has not set itself.
    EXPECT_EQ(*axis.GetStoredText(), "Virtual|axis-|y:Virtual|axis+|x:-1:-1:-1:-1");
    axis.ApplyStoredText("Virtual|axis-|y::0,25:0.1:x:7");
    EXPECT_EQ(axis.GetBinding(1), Pad("x", true).Positive()) << "an empty part keeps the default";
    // This axis was not added to the library, so it is given the settings that its skipped
    // sensitivity falls back to.
    axis.Settings = library.Get();
    EXPECT_FLOAT_EQ(axis.Threshold(), 0.25f);
    EXPECT_FLOAT_EQ(axis.DeadZone(), 0.1f);
    EXPECT_FLOAT_EQ(axis.Sensitivity(), library->Sensitivity()) << "an unparsable part is skipped";
    EXPECT_FLOAT_EQ(axis.Gravity(), 7.0f);

    ButtonControl button("Fire", Pad("fire"));
    button.set_Threshold(0.75f);
    // The unchanged binding is written as an empty part, so only the threshold follows the colon.
    EXPECT_EQ(*button.GetStoredText(), ":0.75");
    button.ApplyStoredText("Virtual|key|alt");
    EXPECT_EQ(button.GetBinding(0), Pad("alt"));
}

} // namespace
} // namespace skarvel::testing
