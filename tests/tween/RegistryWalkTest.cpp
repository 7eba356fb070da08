/*
 * Runs the shared registry walk over the components registered under "tween", using the fixture's
 * runtime; a folder without components fails.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class TweenRegistryWalk : public engine::testing::EngineTest {};

TEST_F(TweenRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "tween");
}

} // namespace
} // namespace skarvel
