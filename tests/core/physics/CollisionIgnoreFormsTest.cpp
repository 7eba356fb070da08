/*
 * Runs the ignore calls of CollisionIgnore over different ways of naming a side: a game object, a
 * plain component or a collider. Both sides of a case are prepared, references are taken, and then
 * a side may be destroyed, so that the calls see stale references as well as empty ones. The
 * number of new entries in the restorer tells whether a pair was recorded. The end covers what
 * IsIgnored answers for colliders that are empty or gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/physics/CollisionIgnore.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel {
namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Component;
using engine::GameObject;
using engine::Ref;

/// A plain component that stands for its object.
class Marker : public engine::MonoBehaviour {};

enum class Side { Object, Component, Collider };
// Inactive is applied while the object is built, Missing when its reference is taken, and
// Destroyed after the references exist.
enum class State { Usable, Missing, Destroyed, Inactive };

class CollisionIgnoreFormsTest : public engine::testing::PhysicsTest {
protected:
    /// An object with a box and a marker, in the given state.
    Ref<GameObject> Prepared(const std::string& name, State state) {
        auto object = Make(name);
        object->AddComponent<BoxCollider>();
        object->AddComponent<Marker>();
        if (state == State::Inactive) object->SetActive(false);
        return object;
    }
    static void Break(const Ref<GameObject>& object, State state) {
        if (state == State::Destroyed) engine::Object::DestroyImmediate(object);
    }
    // Missing yields an empty Ref although the object itself exists. Side::Object also gets the
    // marker here, but the loop passes the object instead of it.
    static Ref<Component> AsComponent(const Ref<GameObject>& object, Side side, State state) {
        if (state == State::Missing) return {};
        if (side == Side::Collider) return object->GetComponent<Collider>();
        return object->GetComponent<Marker>();
    }
    size_t Entries() { return static_cast<size_t>(CollisionIgnore::GetRestorer()->ignored.Count()); }
};

TEST_F(CollisionIgnoreFormsTest, EverySideFormIgnoresOnlyUsableColliders) {
    struct Case {
        Side a;
        State stateA;
        Side b;
        State stateB;
        size_t pairs;
    };
    // Each object has a single box, so a case yields one pair when both sides are usable and none
    // as soon as one is not.
    const Case cases[] = {
        {Side::Object, State::Usable, Side::Component, State::Usable, 1},
        {Side::Component, State::Usable, Side::Collider, State::Usable, 1},
        {Side::Collider, State::Usable, Side::Object, State::Usable, 1},
        {Side::Component, State::Missing, Side::Collider, State::Usable, 0},
        {Side::Collider, State::Usable, Side::Component, State::Destroyed, 0},
        {Side::Object, State::Inactive, Side::Collider, State::Usable, 0},
        {Side::Component, State::Usable, Side::Component, State::Inactive, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        auto a = Prepared("A" + std::to_string(index), c.stateA);
        auto b = Prepared("B" + std::to_string(index), c.stateB);
        // Fetched before Break, because a destroyed object could no longer be asked for its
        // components.
        const Ref<Collider> colliderA = a->GetComponent<Collider>();
        const Ref<Collider> colliderB = b->GetComponent<Collider>();
        const Ref<Component> componentA = AsComponent(a, c.a, c.stateA);
        const Ref<Component> componentB = AsComponent(b, c.b, c.stateB);
        Break(a, c.stateA);
        Break(b, c.stateB);
        // Pairs from earlier cases are still recorded, as no time passes between cases, so only
        // the growth belongs to this one.
        const size_t before = Entries();
        // A side given as an object needs IgnoreObjectsFor, which takes the object in either
        // position; two components go to IgnoreAllFor.
        if (c.a == Side::Object)
            CollisionIgnore::IgnoreObjectsFor(a, componentB, 1.0f);
        else if (c.b == Side::Object)
            CollisionIgnore::IgnoreObjectsFor(componentA, b, 1.0f);
        else
            CollisionIgnore::IgnoreAllFor(componentA, componentB, 1.0f);
        EXPECT_EQ(Entries() - before, c.pairs) << "case " << index;
        if (c.pairs) {
            EXPECT_TRUE(CollisionIgnore::IsIgnored(a, colliderB)) << "case " << index;
            EXPECT_TRUE(engine::Physics::GetIgnoreCollision(colliderA, colliderB)) << "case " << index;
        }
        ++index;
    }

    auto lone = Prepared("Lone", State::Usable);
    auto other = Prepared("Other", State::Usable);
    const Ref<Collider> otherBox = other->GetComponent<Collider>();
    EXPECT_FALSE(CollisionIgnore::IsIgnored(lone, otherBox));
    // An empty collider counts as ignored, and so does the destroyed one below, whereas the same
    // pair with a living box does not.
    EXPECT_TRUE(CollisionIgnore::IsIgnored(lone, Ref<Collider>()));
    engine::Object::DestroyImmediate(other);
    EXPECT_TRUE(CollisionIgnore::IsIgnored(lone, otherBox));
}

} // namespace
} // namespace skarvel
