#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class ActionsRegistryWalk : public engine::testing::EngineTest {};

TEST_F(ActionsRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    // The folder's own classes are abstract bases so far: the tests' concrete actions carry
    // their stored fields through the walk.
    engine::testing::ExpectRegistryWalkPasses(runtime(), "tests/actions");
    if (!engine::testing::RegisteredComponents("actions").empty())
        engine::testing::ExpectRegistryWalkPasses(runtime(), "actions");
}

} // namespace
} // namespace skarvel
