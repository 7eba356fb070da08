/*
 * Runs the shared registry walk for "world", checking that its components survive instantiation
 * and load by name.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class WorldRegistryWalk : public engine::testing::EngineTest {};

TEST_F(WorldRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "world");
}

} // namespace
} // namespace skarvel
