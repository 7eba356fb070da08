#include <gtest/gtest.h>

#include "engine/reflection/TypeInfo.h"

namespace {

// Registrations live in static initialisers of static libraries: one type of each
// library must still be found by name once linked.
TEST(TypeRegistration, ATypeOfEveryLibraryIsFoundByName) {
    for (const char* name : {"engine.Vector3", "skarvel.TweenHost"}) {
        const auto* type = engine::TypeInfo::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->FullName(), name);
    }
}

} // namespace
