/*
 * Hands the fixture's engine runtime and the word "actors" to the shared registry walk, which
 * makes the actual checks.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class ActorsRegistryWalk : public engine::testing::EngineTest {};

TEST_F(ActorsRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "actors");
}

} // namespace
} // namespace skarvel
