/*
 * Checks the record of haptic impacts, which keeps style and frame number for triggers made while
 * the plugin is enabled. The plugin is reached through static calls, so its state must be reset
 * when a runtime ends.
 */
#include <gtest/gtest.h>

#include "engine/haptics/UnityTapticPlugin.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class UnityTapticPluginTest : public testing::EngineTest {};

TEST_F(UnityTapticPluginTest, RecordsImpactsInOrderOnlyWhileEnabled) {
    Step();
    const int32_t first = Time::frameCount();
    UnityTapticPlugin::TriggerImpact(UnityTapticPlugin::Heavy);
    Step();
    UnityTapticPlugin::TriggerImpact(UnityTapticPlugin::Light);
    // Switching off keeps what is already recorded; just the Medium impact after it is missing.
    UnityTapticPlugin::SetEnabled(false);
    UnityTapticPlugin::TriggerImpact(UnityTapticPlugin::Medium);
    const auto& impacts = UnityTapticPlugin::Impacts();
    ASSERT_EQ(impacts.size(), 2u);
    EXPECT_EQ(impacts[0].Style, UnityTapticPlugin::Heavy);
    EXPECT_EQ(impacts[0].Frame, first);
    EXPECT_EQ(impacts[1].Style, UnityTapticPlugin::Light);
    EXPECT_EQ(impacts[1].Frame, first + 1);
}

TEST_F(UnityTapticPluginTest, ANewRuntimeStartsEnabledWithAnEmptyRecord) {
    UnityTapticPlugin::TriggerImpact(UnityTapticPlugin::Medium);
    UnityTapticPlugin::SetEnabled(false);
    // Both the switch and the record were changed above, so passing proves that each is reset.
    EndRuntime();
    EXPECT_TRUE(UnityTapticPlugin::IsEnabled());
    EXPECT_TRUE(UnityTapticPlugin::Impacts().empty());
}

} // namespace
} // namespace engine
