/*
 * Runs the shared registry walk over the component classes registered from the input folder,
 * within the fixture's fresh runtime.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class InputRegistryWalk : public engine::testing::EngineTest {};

TEST_F(InputRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "input");
}

} // namespace
} // namespace skarvel
