/*
 * Hands the fixture's runtime and the name "framework" to the shared registry walk, which does all
 * the checking.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class FrameworkRegistryWalk : public engine::testing::EngineTest {};

TEST_F(FrameworkRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "framework");
}

} // namespace
} // namespace skarvel
