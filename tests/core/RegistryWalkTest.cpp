/*
 * Hands the test runtime and the name "core" to the shared registry walk, which makes the actual
 * checks.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class CoreRegistryWalk : public engine::testing::EngineTest {};

TEST_F(CoreRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "core");
}

} // namespace
} // namespace skarvel
