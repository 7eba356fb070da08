/*
 * Checks the averaging helpers on their own, then an overlay that measures the frame rate and
 * draws it as a label. The overlay tests fix the frame time, add the component and step whole
 * frames, so elapsed time is simply a frame count. The first five frames are warm-up, which is why
 * the step counts are written as 5 plus the measured frames. Label text and statistics are looked
 * at only after enough frames for a refresh.
 */
#include <gtest/gtest.h>

#include "core/diagnostics/RunningAverage.h"
#include "core/diagnostics/StatsOverlay.h"
#include "engine/app/Screen.h"
#include "engine/console/Console.h"
#include "engine/gui/GUI.h"
#include "engine/lang/Format.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {
namespace stats_overlay_test {

// In a namespace of this file's own: the unity build shares a translation unit between sources.
using namespace engine;

TEST(AveragesTest, MovingAndRunningMeans) {
    MovingAverage moving(2);
    for (float x : {1.0f, 2.0f, 3.0f}) moving.Add(x);
    // A capacity of 2 drops the oldest value, leaving 2 and 3 with a mean of 2.5. Cutting it to 1
    // keeps the newest, 3.
    EXPECT_EQ(moving.Samples(), (std::deque<float>{2, 3}));
    EXPECT_FLOAT_EQ(moving.Average(), 2.5f);
    moving.set_Capacity(1);
    EXPECT_FLOAT_EQ(moving.Average(), 3.0f);
    moving.Clear();
    EXPECT_FLOAT_EQ(moving.Add(4), 4.0f);

    RunningAverage running;
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) running.Add(x);
    // This mean has no window: (1 + 2 + 3 + 4) / 4 = 2.5. After Reset the earlier values carry no
    // weight.
    EXPECT_FLOAT_EQ(running.Mean(), 2.5f);
    running.Reset();
    running.Add(7);
    EXPECT_FLOAT_EQ(running.Mean(), 7.0f);
}

class StatsOverlayTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before a test adds its overlay, so a run is steady at 30 frames per second from the
        // first frame.
        runtime().time().frameTime = 1.0 / 30.0;
        Screen::SetResolution(800, 600, true);
    }
    static std::string Label(float rate, float shortAverage, const char* shortMark, float longAverage,
                             const char* longMark, const std::string& values = {}) {
        // Uses the overlay's own format string, so the tests pin the numbers and marks but not the
        // wording around them.
        return Format(StatsOverlay::kLabelFormat, rate, shortAverage, std::string(shortMark), longAverage,
                      std::string(longMark), values);
    }
};

TEST_F(StatsOverlayTest, ASteadyRateShowsAfterTheFirstRefreshAtTheTopRight) {
    auto overlay = Make("stats")->AddComponent<StatsOverlay>();
    EXPECT_TRUE(StatsOverlay::Instance() == overlay);
    // The 29 measured frames cover 29/30 of a second, which is too short for a refresh. Two more
    // take the measured time past one second, with a frame to spare for rounding in the sum.
    Step(5 + 29);
    EXPECT_EQ(overlay->refreshes(), 0) << "warm-up frames are not measured";
    EXPECT_EQ(overlay->content().text, "");
    Step(2);
    ASSERT_EQ(overlay->refreshes(), 1);
    const char* up = StatsOverlay::kRisingMark;
    // A steady rate counts as rising, so both marks point up.
    EXPECT_EQ(overlay->content().text, Label(30, 30, up, 30, up));
    // The label size depends on the font, so the expected style is built from the skin's label in
    // the same size and weight before measuring.
    GUIStyle style(GUI::skin()->label);
    style.fontSize = 14;
    style.fontStyle = FontStyle::Bold;
    const Vector2 size = style.CalcSize(overlay->content());
    // The right edge stays 15 pixels from the screen's edge at 800, whatever the text's width.
    EXPECT_EQ(overlay->labelRect(), Rect(800 - size.x - 15, 10, size.x, size.y));
    ASSERT_EQ(GUI::drawList().size(), 1u);
    EXPECT_EQ(GUI::drawList()[0].text, overlay->content().text);
    EXPECT_EQ(GUI::drawList()[0].style.fontSize, 14);
}

TEST_F(StatsOverlayTest, AFallingRateTurnsTheShortMarkBeforeTheLongOne) {
    auto overlay = Make("stats")->AddComponent<StatsOverlay>();
    // Slow, then fast for ten refreshes, then a little slower: the short average falls, the long still rises.
    runtime().time().frameTime = 1.0 / 10.0;
    Step(5 + 110);
    runtime().time().frameTime = 1.0 / 30.0;
    // Long enough for the short average to settle at 30, while the readings near 10 still weigh on
    // the long one. A rate of 25 therefore lowers the first and goes on lifting the second.
    Step(450);
    // Counts refreshes instead of frames, because the first one after the change may still mix
    // both rates.
    const int32_t before = overlay->refreshes();
    runtime().time().frameTime = 1.0 / 25.0;
    while (overlay->refreshes() < before + 2) Step();
    const std::string& text = overlay->content().text;
    // The bar after the mark ties it to the short average. The long mark can be looked for at the
    // very end because no values are posted in this test.
    const std::string fallingShort = std::string(" ") + StatsOverlay::kFallingMark + " |";
    const std::string risingLong = std::string(" ") + StatsOverlay::kRisingMark;
    EXPECT_NE(text.find(fallingShort), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - risingLong.size()), risingLong) << text;
}

TEST_F(StatsOverlayTest, PostedValuesShowInOrderUntilRemoved) {
    auto overlay = Make("stats")->AddComponent<StatsOverlay>();
    overlay->SetValue("level", "Level 3");
    overlay->SetValue("score", "120");
    overlay->SetValue("gone", "x");
    overlay->SetValue("gone", "");
    // This is the last slot to be freed, so "Level 4" takes it back and comes before the score,
    // which was posted earlier.
    overlay->SetValue("level", std::nullopt);
    overlay->SetValue("level", "Level 4");
    Step(5 + 31);
    const std::string sep = StatsOverlay::kValueSeparator;
    // A removed entry's slot is reused by the next addition, as the map enumerates.
    EXPECT_NE(overlay->content().text.find(sep + "Level 4" + sep + "120"), std::string::npos) << overlay->content().text;
    EXPECT_THROW(overlay->SetValue(std::nullopt, "x"), ArgumentNullError);
}

TEST_F(StatsOverlayTest, SwitchingOffLogsOneSummaryAndKeepsTheInstance) {
    auto overlay = Make("stats")->AddComponent<StatsOverlay>();
    // A rival for Instance: it must not take over, even once the first overlay is switched off.
    auto second = Make("second")->AddComponent<StatsOverlay>();
    Step(5 + 30);
    // Emptied right before the switch, so the line count below covers the summary alone.
    Console::Clear();
    overlay->set_enabled(false);
    const auto lines = Console::Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string line = lines[0].message;
    // With position 0, rfind can match only at the start, which makes this a prefix test. The 30
    // measured frames of 1/30 second give the 1.0 s.
    EXPECT_EQ(line.rfind("Stats: 30.0 fps over 1.0 s in scene ", 0), 0u) << line;
    EXPECT_NE(line.find(SceneManager::GetActiveScene().name()), std::string::npos);
    EXPECT_TRUE(StatsOverlay::Instance() == overlay);
    EXPECT_FLOAT_EQ(overlay->shortAverage().Average(), 0.0f);
    (void)second;
}

} // namespace stats_overlay_test
} // namespace
} // namespace skarvel
