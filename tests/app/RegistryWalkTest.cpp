/*
 * Runs the shared registry walk for app/demo on the fixture's runtime; the walk itself reports
 * what fails.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class DemoRegistryWalk : public engine::testing::EngineTest {};

TEST_F(DemoRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "app/demo");
}

} // namespace
} // namespace skarvel
