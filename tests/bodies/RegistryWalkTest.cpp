/*
 * Hands the test runtime and the name "bodies" to the shared registry walk, which makes the actual
 * checks.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class BodiesRegistryWalk : public engine::testing::EngineTest {};

TEST_F(BodiesRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "bodies");
}

} // namespace
} // namespace skarvel
