/*
 * Checks how controls that share a name answer as one group: how their values combine, when a
 * button's answer is settled for the frame, and that bindings belong to the single controls and
 * not to the group.
 */
#include <gtest/gtest.h>

#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/controls/QueryMode.h"
#include "tests/input/InputFixture.h"

namespace skarvel::testing {
namespace {

class ControlGroupTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        library->set_DeadZone(0.0f);
        for (const char* device : {"Keys", "Pad", "Touch"})
            Add(std::make_shared<AxisControl>("Move", device, Pad(std::string(device) + "-x", true)));
    }
};

TEST_F(ControlGroupTest, CombineModesTakeTheFirstActiveTheSumOrTheMean) {
    pad->SetValue("Pad-x", 0.4f);
    pad->SetValue("Touch-x", 0.8f);
    Step();
    auto move = library->FindControl("Move");
    // Keys reads 0, Pad 0.4 and Touch 0.8. Mode 0 passes over the idle Keys and gives 0.4; mode 1
    // gives 1.2, not cut to 1; mode 2 gives 1.2 / 2 = 0.6, since only active controls are counted.
    const std::vector<std::pair<int32_t, float>> cases{{0, 0.4f}, {1, 1.2f}, {2, 0.6f}};
    for (const auto& [mode, expected] : cases) {
        move->CombineMode = mode;
        Step();
        EXPECT_FLOAT_EQ(library->GetAxis("Move"), expected) << "combine mode " << mode;
        EXPECT_FLOAT_EQ(library->GetAxis("Move", "Touch"), 0.8f);
    }
    pad->Clear();
    // With no active control the mean has nothing to divide by, and must still give 0.
    for (int32_t mode : {0, 2}) {
        move->CombineMode = mode;
        Step();
        EXPECT_EQ(library->GetAxis("Move"), 0.0f) << "none active, combine mode " << mode;
    }
}

TEST_F(ControlGroupTest, TheButtonAnswerIsTakenOncePerFrame) {
    auto fire = Add(std::make_shared<ButtonControl>("Fire", "Keys", Pad("fire")));
    Hold("fire");
    EXPECT_TRUE(library->GetButton("Fire"));
    fire->Claim(QueryMode::kUntilRelease);
    EXPECT_TRUE(library->GetButton("Fire")) << "the child's claim counts from the next frame";
    Step();
    EXPECT_FALSE(library->GetButton("Fire"));
}

TEST_F(ControlGroupTest, SetBindingKeepsTheOtherSlotsAtTheirDefaults) {
    auto move = library->GetChild("Move", "Keys", 0);
    const InputBinding left = move->GetBinding(0);
    move->SetBinding(1, InputBinding::RightArrow());
    EXPECT_EQ(move->GetBinding(0), left);
    EXPECT_EQ(move->GetBinding(1), InputBinding::RightArrow());
    // The second argument asks for the default, here the positive half of the one axis that was
    // split over both slots.
    EXPECT_EQ(move->GetBinding(1, true), Pad("Keys-x", true).Positive());
    EXPECT_THROW(move->SetBinding(2, InputBinding::A()), engine::Exception);
    EXPECT_THROW(library->FindControl("Move")->GetBinding(0), engine::Exception) << "a group has no bindings";
}

} // namespace
} // namespace skarvel::testing
