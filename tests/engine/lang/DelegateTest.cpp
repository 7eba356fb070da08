/*
 * Checks typed delegates and their untyped base: what makes two of them equal, what a call does
 * while the target lives and after it dies, and which errors misuse raises. Two kinds of target
 * run through the tests: engine objects held by Ref, whose death is a state set by Kill, and plain
 * classes held by shared_ptr, whose death is the release of the last owner. A delegate to a dead
 * target stays comparable and its call becomes a no-op, while calling a null delegate throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/lang/Delegate.h"
#include "engine/lang/DelegateBase.h"
#include "tests/engine/lang/KillObject.h"

namespace {

using engine::Delegate;
using engine::Ref;

// Hit and Other share one signature, so delegates to them differ in nothing but the member named.
// The running total in hits shows whether a call really arrived.
class Counter : public engine::Object {
public:
    int hits = 0;
    int Hit(int by) { return hits += by; }
    int Other(int by) { return hits -= by; }
};
// Adds nothing of its own. It lets one object be bound through a Ref to the base and a Ref to the
// derived class, which must still compare equal.
class LoudCounter : public Counter {};

// A target that is no engine object, so its lifetime is known through shared_ptr ownership alone.
// The enable_shared_from_this base ties a bare pointer to that ownership.
struct Listener : std::enable_shared_from_this<Listener> {
    std::vector<std::string> heard;
    void Hear(const std::string& text) { heard.push_back(text); }
    void Ignore(const std::string&) {}
};

int doubled(int x) { return 2 * x; }
int tripled(int x) { return 3 * x; }

using engine::testing::Kill;

using IntHandler = Delegate<int(int)>;
using TextHandler = Delegate<void(const std::string&)>;

TEST(Delegate, EqualityNamesFunctionAndTarget) {
    auto a = std::make_shared<LoudCounter>();
    auto b = std::make_shared<Counter>();
    auto listener = std::make_shared<Listener>();
    auto other = std::make_shared<Listener>();
    // Kept in a variable because a lambda equals its own copies but not a second lambda with the
    // same text, as two rows below show.
    auto lambda = IntHandler::FromFunction([](int x) { return x; });
    auto owned = IntHandler::FromLambda(Ref<Counter>(b), [](int x) { return x; });

    struct Case {
        const char* what;
        IntHandler left, right;
        bool equal;
    };
    // Each row is built as a pair, and the text in front is printed on failure, since the loop
    // gives every row the same source line.
    const Case intCases[] = {
        {"same member, same object", IntHandler::Bind<&Counter::Hit>(Ref<Counter>(a)), IntHandler::Bind<&Counter::Hit>(Ref<LoudCounter>(a)), true},
        {"shared_ptr of an engine object binds by Ref", IntHandler::Bind<&Counter::Hit>(a), IntHandler::Bind<&Counter::Hit>(Ref<Counter>(a)), true},
        {"same member, other object", IntHandler::Bind<&Counter::Hit>(a), IntHandler::Bind<&Counter::Hit>(b), false},
        {"other member, same object", IntHandler::Bind<&Counter::Hit>(a), IntHandler::Bind<&Counter::Other>(a), false},
        {"same free function", IntHandler::FromFunction<&doubled>(), IntHandler::FromFunction<&doubled>(), true},
        {"other free function", IntHandler::FromFunction<&doubled>(), IntHandler::FromFunction<&tripled>(), false},
        {"lambda and its copy", lambda, IntHandler(lambda), true},
        {"two identical lambdas", lambda, IntHandler::FromFunction([](int x) { return x; }), false},
        {"owned lambda and its copy", owned, IntHandler(owned), true},
        {"null and null", IntHandler(), IntHandler(), true},
        {"null and bound", IntHandler(), IntHandler::FromFunction<&doubled>(), false},
    };
    for (const Case& c : intCases) EXPECT_EQ(c.left == c.right, c.equal) << c.what;

    EXPECT_EQ(TextHandler::Bind<&Listener::Hear>(listener), TextHandler::Bind<&Listener::Hear>(std::weak_ptr<Listener>(listener)));
    // Binding through shared_ptr, weak_ptr or the bare pointer must give one identity, or a
    // handler added in one form could not be removed in another.
    EXPECT_EQ(TextHandler::Bind<&Listener::Hear>(listener), TextHandler::Bind<&Listener::Hear>(listener.get()));
    EXPECT_NE(TextHandler::Bind<&Listener::Hear>(listener), TextHandler::Bind<&Listener::Hear>(other));
    EXPECT_NE(TextHandler::Bind<&Listener::Hear>(listener), TextHandler::Bind<&Listener::Ignore>(listener));
    // Equal delegates must hash alike, or hashed containers would lose them. Equal hashes for
    // unequal ones would be allowed, so that is not tested.
    EXPECT_EQ(std::hash<IntHandler>{}(IntHandler::Bind<&Counter::Hit>(a)), std::hash<IntHandler>{}(IntHandler::Bind<&Counter::Hit>(Ref<Counter>(a))));
}

TEST(Delegate, CallsReachTheTarget) {
    auto counter = std::make_shared<Counter>();
    auto listener = std::make_shared<Listener>();
    EXPECT_EQ(IntHandler::Bind<&Counter::Hit>(counter).Invoke(5), 5);
    EXPECT_EQ(IntHandler::FromFunction<&tripled>()(4), 12);
    int seen = 0;
    // The first argument is the owner whose life gates the lambda; the lambda itself never uses
    // it.
    IntHandler::FromLambda(listener, [&](int x) { return seen = x; })(9);
    EXPECT_EQ(seen, 9);
    TextHandler::Bind<&Listener::Hear>(listener)("hello");
    EXPECT_EQ(listener->heard, std::vector<std::string>{"hello"});
}

TEST(Delegate, DeadTargetDoesNothingAndStillCompares) {
    auto counter = std::make_shared<Counter>();
    auto bound = IntHandler::Bind<&Counter::Hit>(counter);
    int lambdaCalls = 0;
    auto owned = IntHandler::FromLambda(Ref<Counter>(counter), [&](int) { return ++lambdaCalls; });
    // Kill changes the state while the shared_ptr still holds the memory, so hits can be read
    // afterwards to show that the call was dropped. The int result then falls back to 0.
    Kill(*counter);
    EXPECT_FALSE(bound.IsAlive());
    EXPECT_EQ(bound.Invoke(5), 0);
    EXPECT_EQ(owned.Invoke(5), 0);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_EQ(lambdaCalls, 0);
    // Binding to an object already dead is accepted and yields the same identity as the delegate
    // made while it lived.
    const auto again = IntHandler::Bind<&Counter::Hit>(Ref<Counter>(counter));
    counter.reset();  // memory gone: identity still answers from the handle alone
    EXPECT_EQ(bound, again);

    auto listener = std::make_shared<Listener>();
    auto hear = TextHandler::Bind<&Listener::Hear>(listener);
    std::weak_ptr<Listener> weak = listener;
    listener.reset();
    EXPECT_FALSE(hear.IsAlive());
    hear("nobody");  // must not touch freed memory
    // The expired weak_ptr can no longer be locked, yet it still names the same target as the
    // delegate bound before the release.
    EXPECT_EQ(hear, TextHandler::Bind<&Listener::Hear>(weak));
}

TEST(Delegate, MisuseThrows) {
    EXPECT_THROW(IntHandler().Invoke(1), engine::NullReferenceError);
    EXPECT_THROW(IntHandler::Bind<&Counter::Hit>(Ref<Counter>()), engine::ArgumentNullError);
    EXPECT_THROW(TextHandler::Bind<&Listener::Hear>(std::shared_ptr<Listener>()), engine::ArgumentNullError);
}

TEST(Delegate, MovedFromIsNull) {
    // The captured shared_ptr gives the lambda state that must travel with the move: 2 times the
    // captured 4 is 8.
    auto lambda = IntHandler::FromFunction([n = std::make_shared<int>(4)](int x) { return x * *n; });
    IntHandler moved = std::move(lambda);
    EXPECT_EQ(moved(2), 8);
    EXPECT_FALSE(lambda);  // NOLINT: checking the moved-from state on purpose
    EXPECT_EQ(lambda, IntHandler());
    EXPECT_THROW(lambda(1), engine::NullReferenceError);
}

TEST(DelegateBase, ChecksTheSignatureAtRunTime) {
    auto counter = std::make_shared<Counter>();
    // Storing into the base type drops the signature from the static type, so the casts below have
    // to find it at run time.
    engine::DelegateBase untyped = IntHandler::Bind<&Counter::Hit>(counter);
    ASSERT_NE(untyped.TryAs<int(int)>(), nullptr);
    EXPECT_EQ(untyped.As<int(int)>().Invoke(3), 3);
    // The match is exact: the same parameter with another return type is refused. TryAs reports
    // this with a null pointer, As with an exception.
    EXPECT_EQ(untyped.TryAs<void(int)>(), nullptr);
    EXPECT_THROW(untyped.As<void(const std::string&)>(), engine::InvalidCastError);

    EXPECT_EQ(untyped, engine::DelegateBase(IntHandler::Bind<&Counter::Hit>(Ref<Counter>(counter))));
    EXPECT_NE(untyped, engine::DelegateBase(IntHandler::Bind<&Counter::Other>(counter)));
    EXPECT_NE(untyped, engine::DelegateBase());
    EXPECT_EQ(engine::DelegateBase(), engine::DelegateBase());
    Kill(*counter);
    EXPECT_FALSE(untyped.IsAlive());
}

} // namespace
