#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "tests/support/RegistryWalk.h"

namespace skarvel {
namespace {

class PersistenceRegistryWalk : public engine::testing::EngineTest {};

// The folder has storages and static facades but no component.
TEST_F(PersistenceRegistryWalk, EveryTypeIsFoundByNameAndCreatableOnesCreate) {
    engine::testing::ExpectRegisteredTypesPass("persistence");
}

} // namespace
} // namespace skarvel
