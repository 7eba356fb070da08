/*
 * Checks that a debug break only raises a counter: it prints no console line and does not stop the
 * frame loop.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/console/Debug.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class DebugBreakTest : public EngineTest {};

TEST_F(DebugBreakTest, BreakIsCountedAndDoesNothingElse) {
    const size_t lines = Console::Lines().size();
    // Relies on the count being zero when the test starts.
    EXPECT_EQ(Debug::BreakCount(), 0);
    Debug::Break();
    Debug::Break();
    EXPECT_EQ(Debug::BreakCount(), 2);
    EXPECT_EQ(Console::Lines().size(), lines) << "no console line";
    Step();
    EXPECT_EQ(Debug::BreakCount(), 2) << "the frame loop goes on";
}

} // namespace
} // namespace engine::testing
