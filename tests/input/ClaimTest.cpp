/*
 * Checks how long a press stays consumed once a query has claimed it: until the button is
 * released, until the next update, or for a delay and then for repeated intervals.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "input/controls/ButtonControl.h"
#include "input/controls/QueryMode.h"
#include "tests/input/InputFixture.h"

namespace skarvel::testing {
namespace {

class ClaimTest : public InputFixture {};

TEST_F(ClaimTest, APressClaimedUntilReleaseIsSeenByEveryReaderOfItsFrame) {
    Add(std::make_shared<ButtonControl>("Fire", Pad("fire")));
    Hold("fire");
    EXPECT_TRUE(library->GetButtonDown("Fire"));
    EXPECT_TRUE(library->GetButtonDown("Fire")) << "visible for the rest of the frame";
    EXPECT_TRUE(library->GetButtonState("Fire", {}, QueryMode::kRaw)) << "raw reads ignore claims";
    Step();
    EXPECT_FALSE(library->GetButtonDown("Fire")) << "still held, already consumed";
    EXPECT_FALSE(library->GetButton("Fire"));
    EXPECT_TRUE(library->GetButtonHeld("Fire"));
    Hold("fire", 0.0f);
    Hold("fire");
    EXPECT_TRUE(library->GetButtonDown("Fire")) << "a new press";
}

TEST_F(ClaimTest, AFrameClaimEndsAtTheNextUpdate) {
    Add(std::make_shared<ButtonControl>("Fire", Pad("fire")));
    Hold("fire");
    EXPECT_TRUE(library->GetButtonMode("Fire", QueryMode::kFrame));
    // Unlike a claim until release, a frame claim hides the press from later readers of the same
    // frame.
    EXPECT_FALSE(library->GetButton("Fire"));
    Step();
    EXPECT_TRUE(library->GetButton("Fire"));
}

TEST_F(ClaimTest, RepeatClaimsLetAHeldControlThroughAfterTheDelayThenEachInterval) {
    Add(std::make_shared<ButtonControl>("Menu", Pad("menu")));
    SetFrameTime(0.25);
    engine::Time::set_timeScale(0.0f);
    pad->SetValue("menu", 1.0f);
    std::vector<bool> answers;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        answers.push_back(library->GetButtonMode("Menu", QueryMode::kRepeating));
    }
    // Frames are 0.25 s apart. The first read claims, the read 0.25 s later is refused, the one at
    // 0.5 s gets through, and so does each one after it. Time scale 0 shows that the waits do not
    // run on scaled time.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, true, true, true}));
}

} // namespace
} // namespace skarvel::testing
