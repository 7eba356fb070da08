/*
 * Runs the shared registry walk on the "audio" components within a test runtime; the checks
 * themselves are made by ExpectRegistryWalkPasses.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class AudioRegistryWalk : public engine::testing::EngineTest {};

TEST_F(AudioRegistryWalk, EveryComponentSurvivesInstantiateAndLoadsByName) {
    engine::testing::ExpectRegistryWalkPasses(runtime(), "audio");
}

} // namespace
} // namespace skarvel
