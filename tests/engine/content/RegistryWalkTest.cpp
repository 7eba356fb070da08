/*
 * Runs the shared registry walk over the names under "engine", using the runtime that the fixture
 * provides.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace engine::testing {
namespace {

class EngineRegistryWalk : public EngineTest {};

TEST_F(EngineRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) { ExpectRegistryWalkPasses(runtime(), "engine"); }

} // namespace
} // namespace engine::testing
