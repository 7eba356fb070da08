/*
 * Checks how a BindingBehaviour moves from one MethodBinding to the next, with bindings made by
 * reflection from the methods of a source object. The sources write their calls into one list
 * owned by the fixture, so the order of exit, enter and callback calls across sources can be
 * compared as one sequence. A candidate must have a new key and pass its guard before the old
 * binding is left and the new one entered. Further tests cover how methods are matched to slots
 * and how bindings compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bindings/BindingBehaviour.h"
#include "engine/lang/Delegate.h"
#include "engine/lang/Exceptions.h"
#include "tests/core/reflection/ReflectionFixtures.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using fixtures::Platform;
using fixtures::Station;
using Strings = std::vector<std::string>;

class BindingBehaviourTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = Make("Host")->AddComponent<BindingBehaviour>();
    }

    template <class T>
    std::shared_ptr<T> Source(const std::string& name) {
        auto source = std::make_shared<T>();
        source->name = name;
        // The source keeps a raw pointer to the fixture's list, so it may record calls only while
        // the fixture lives.
        source->calls = &calls;
        return source;
    }

    engine::Ref<BindingBehaviour> host;
    Strings calls;
};

TEST_F(BindingBehaviourTest, TryBindLeavesTheOldBindingAndEntersTheNew) {
    auto first = Source<Station>("first");
    auto second = Source<Station>("second");

    EXPECT_TRUE(host->TryBind(BindingBehaviour::CreateBinding("one", engine::Box(first))));
    EXPECT_EQ(calls, Strings{"first.Enter"}); // the initial binding has no Exit

    // The same key is the same binding, whatever it calls.
    EXPECT_FALSE(host->TryBind(BindingBehaviour::CreateBinding("one", engine::Box(second))));
    // The unchanged list shows that a refused binding causes neither an Exit of the old source nor
    // an Enter of the new one.
    EXPECT_EQ(calls, Strings{"first.Enter"});

    EXPECT_TRUE(host->TryBind(BindingBehaviour::CreateBinding("two", engine::Box(second))));
    EXPECT_EQ(calls, (Strings{"first.Enter", "first.Exit", "second.Enter"}));
    // Only the current binding answers a callback, so this reaches second and not first.
    host->InvokeCallbackA();
    EXPECT_EQ(calls.back(), "second.A");

    // A binding with no key equals the initial one and never replaces it.
    host->set_Binding(MethodBinding{});
    // Two absent keys compare equal, so the candidate counts as the binding already in place, even
    // though its source would allow it.
    EXPECT_FALSE(host->TryBind(BindingBehaviour::CreateBinding(std::nullopt, engine::Box(first))));
}

TEST_F(BindingBehaviourTest, AGuardStopsAtItsFirstRefusal) {
    auto source = Source<Station>("guarded");
    // CanBind returns this flag and serves as the guard of the created binding.
    source->allow = false;
    EXPECT_FALSE(host->TryBind(BindingBehaviour::CreateBinding("k", engine::Box(source))));

    MethodBinding binding = BindingBehaviour::CreateBinding("k", engine::Box(Source<Station>("open")));
    // Clearing removes the guard taken from CanBind, which leaves the two functions below as the
    // whole guard. The first refuses, and the counter tells whether the second was still asked.
    binding.Guard.Clear();
    int secondCalls = 0;
    binding.Guard.Add(engine::Delegate<bool()>::FromFunction([] { return false; }));
    binding.Guard.Add(engine::Delegate<bool()>::FromFunction([&] { return ++secondCalls, true; }));
    EXPECT_FALSE(host->TryBind(binding));
    EXPECT_EQ(secondCalls, 0);
    // After both refusals the host still has its initial binding without a key, and no source was
    // entered.
    EXPECT_FALSE(host->Binding().Key.has_value());
    EXPECT_TRUE(calls.empty());
}

TEST_F(BindingBehaviourTest, HandlersAreFoundOnBaseTypesAndMissingOnesDoNothing) {
    auto source = Source<Platform>("platform");
    ASSERT_TRUE(host->TryBind(BindingBehaviour::CreateBinding("p", engine::Box(source))));
    const auto& binding = host->Binding();
    EXPECT_TRUE(binding.Enter);                                 // declared on the base type
    EXPECT_FALSE(binding.HandlerB2);                            // wrong parameter type
    EXPECT_FALSE(binding.CallbackB);                            // wrong letter case
    EXPECT_FALSE(binding.HandlerA2);                            // no such method

    auto object = Make("Crate");
    // A1 and B1 have matching methods and record their argument's name. The other three slots are
    // empty, so invoking them adds nothing; a method bound in spite of its signature or letter
    // case would have recorded "wrong".
    host->InvokeHandlerA1(object);
    host->InvokeHandlerB1(host);
    host->InvokeHandlerA2(object);
    host->InvokeHandlerB2(host);
    host->InvokeCallbackB();
    EXPECT_EQ(calls, (Strings{"platform.Enter", "platform.Object1:Crate", "platform.Component1:Host"}));
}

TEST_F(BindingBehaviourTest, BindMethodIsCaseSensitiveAndRefusesANullTarget) {
    auto source = Source<Platform>("p");
    using Callback = MethodBinding::Callback;
    EXPECT_TRUE(BindingBehaviour::BindMethod<Callback>("OnBindingEnter", engine::Box(source)));
    EXPECT_FALSE(BindingBehaviour::BindMethod<Callback>("onBindingEnter", engine::Box(source)));
    // A method that does not fit gives an empty delegate, while a null target throws. CanBind
    // returns bool, so it does not fit a delegate that returns int.
    EXPECT_FALSE(BindingBehaviour::BindMethod<engine::Delegate<int()>>("CanBind", engine::Box(source))); // return type
    EXPECT_THROW(BindingBehaviour::BindMethod<Callback>("OnBindingEnter", engine::Box()), engine::ArgumentNullError);
}

TEST_F(BindingBehaviourTest, IsFoundByName) {
    EXPECT_EQ(engine::TypeInfo::Find("skarvel.BindingBehaviour"), &engine::TypeInfo::Of<BindingBehaviour>());
}

TEST(MethodBinding, EqualityGoesByKeyOnly) {
    MethodBinding a, b;
    a.Key = "x";
    b.Key = "x";
    // Gives b a callback that a lacks, so the bindings differ in everything but the key. Equality
    // and hash code must both ignore the difference to stay consistent with each other.
    b.Enter = MethodBinding::Callback::FromFunction([] {});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(a.Equals(engine::Box::FromValue(b)));
    // A boxed string equal to the key is still not a binding.
    EXPECT_FALSE(a.Equals(engine::Box(std::string("x"))));
    EXPECT_NE(a, MethodBinding{});
    EXPECT_EQ(MethodBinding{}, MethodBinding{});
}

} // namespace
} // namespace skarvel
