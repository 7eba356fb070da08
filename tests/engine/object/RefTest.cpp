/*
 * Checks how a Ref behaves as its object goes from alive to dead to freed, and how handles of
 * different static types compare. The shared_ptr in each test owns the object, so the test decides
 * when the memory goes.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/object/Ref.h"

namespace {

class Thing : public engine::Object {
public:
    Thing() : Object("thing") {}
    int value = 7;
};

struct ISomething {
    virtual ~ISomething() = default;
};
class Both : public engine::Object, public ISomething {};

TEST(Ref, DeadObjectTestsNullButKeepsIdentity) {
    auto thing = std::make_shared<Thing>();
    engine::Ref<Thing> ref(thing);
    std::unordered_set<engine::Ref<Thing>> keys{ref};
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->value, 7);
    // Marks the object dead while the shared_ptr still holds its memory, which separates the null
    // test from the lifetime of the memory.
    engine::ObjectLife::SetState(*thing, engine::Object::LifeState::Dead);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref->value, 7) << "plain members stay reachable while the memory lives";
    // Hash and equality must not change on death, or the entry could no longer be found in the
    // set.
    EXPECT_EQ(keys.erase(ref), 1u);
    // Releases the last owner. The handle does not keep the object alive, and it reports a missing
    // reference, unlike a handle that was empty from the start.
    thing.reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW((void)ref->value, engine::MissingReferenceError);
}

TEST(Ref, EmptyHandleThrowsNullReference) {
    engine::Ref<Thing> ref;
    EXPECT_FALSE(ref);
    EXPECT_THROW((void)ref->value, engine::NullReferenceError);
}

TEST(Ref, BaseAndInterfaceHandlesEqualByIdentity) {
    auto both = std::make_shared<Both>();
    engine::Ref<Both> ref(both);
    engine::Ref<engine::Object> base = ref;
    engine::Ref<ISomething> iface = ref.As<ISomething>();
    EXPECT_TRUE(iface);
    EXPECT_TRUE(base == ref);
    EXPECT_TRUE(iface == ref);
    // As gives an empty handle when the object is not of the requested type.
    EXPECT_FALSE(base.As<Thing>());
}

} // namespace
