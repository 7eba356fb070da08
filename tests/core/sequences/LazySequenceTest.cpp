/*
 * Checks that sequences built by Append, Prepend and InvokeAll do nothing until walked and start
 * afresh on each new walk. CountingSource stands at the bottom of a chain and counts how often it
 * is enumerated, moved and disposed, which makes laziness and clean-up visible from outside.
 * Collect walks a sequence to its end, while other tests move an enumerator by hand to stop midway
 * or to find the exact move that fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/sequences/EnumerableUtil.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/MulticastDelegate.h"

namespace skarvel {
namespace {

// A source that counts what is done to it, and can fail at a given item.
class CountingSource : public engine::IEnumerable<int> {
public:
    explicit CountingSource(std::vector<int> items, int failAt = -1) : items_(std::move(items)), failAt_(failAt) {}

    std::shared_ptr<engine::IEnumeratorOf<int>> GetEnumerator() override {
        ++enumerations;
        // The walk keeps a plain reference to this source and writes to its counters, so the
        // source must outlive it.
        return std::make_shared<Walk>(*this);
    }

    int enumerations = 0;
    int moves = 0;
    int disposals = 0;

private:
    class Walk : public engine::IEnumeratorOf<int> {
    public:
        explicit Walk(CountingSource& source) : source_(source) {}
        bool MoveNext() override {
            ++source_.moves;
            // The index is compared before it advances: with failAt 1 the first move succeeds and
            // the second throws. The default -1 cannot match, as the index starts at 0 and only
            // grows.
            if (index_ == source_.failAt_) throw std::runtime_error("source failed");
            // The index is one ahead of the item's position: for two items the moves give 1, 2 and
            // then 3, which is past the size and ends the walk.
            return ++index_ <= static_cast<int>(source_.items_.size());
        }
        // Valid only after a MoveNext that returned true; at index 0 the subtraction would leave
        // the vector's range.
        int CurrentValue() const override { return source_.items_[static_cast<size_t>(index_ - 1)]; }
        // Counts repeated calls too, so a wrapper that disposes its source twice shows up in the
        // tests.
        void Dispose() override { ++source_.disposals; }

    private:
        CountingSource& source_;
        int index_ = 0;
    };

    std::vector<int> items_;
    int failAt_;
};

template <class T>
std::vector<T> Collect(engine::IEnumerable<T>& sequence) {
    std::vector<T> items;
    for (T item : sequence) items.push_back(item);
    return items;
}

TEST(LazySequence, AppendAndPrependWalkTheSourceOnlyWhenEnumeratedAndEachTime) {
    auto source = std::make_shared<CountingSource>(std::vector<int>{1, 2});
    auto appended = EnumerableUtil::Append<int>(source, 9);
    auto prepended = EnumerableUtil::Prepend<int>(source, 0);
    EXPECT_EQ(source->enumerations, 0);

    EXPECT_EQ(Collect(*appended), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(Collect(*appended), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(Collect(*prepended), (std::vector<int>{0, 1, 2}));
    // Two walks of the appended sequence and one of the prepended: each opened its own source
    // enumerator and disposed it once.
    EXPECT_EQ(source->enumerations, 3);
    EXPECT_EQ(source->disposals, 3);

    auto empty = std::make_shared<CountingSource>(std::vector<int>{});
    EXPECT_EQ(Collect(*EnumerableUtil::Append<int>(empty, 5)), std::vector<int>{5});
    EXPECT_EQ(Collect(*EnumerableUtil::Prepend<int>(empty, 5)), std::vector<int>{5});
}

TEST(LazySequence, FirstEnumeratorIsTheSequenceItselfAndLaterOnesAreFresh) {
    auto sequence = EnumerableUtil::Append<int>(std::make_shared<CountingSource>(std::vector<int>{1}), 2);
    auto first = sequence->GetEnumerator();
    // One object serves as both sequence and enumerator for the first walk; a later request has to
    // get another, or the two walks would share a position.
    EXPECT_EQ(dynamic_cast<engine::IEnumerable<int>*>(first.get()), sequence.get());
    auto second = sequence->GetEnumerator();
    EXPECT_NE(second, first);

    // The two walks are independent.
    ASSERT_TRUE(first->MoveNext());
    ASSERT_TRUE(first->MoveNext());
    ASSERT_TRUE(second->MoveNext());
    // After two moves the first walk stands on the appended 2, while the second, moved once, is
    // still on the source's 1.
    EXPECT_EQ(first->CurrentValue(), 2);
    EXPECT_EQ(second->CurrentValue(), 1);
    EXPECT_EQ(second->Current().As<int>(), 1);
    EXPECT_FALSE(first->MoveNext());
    EXPECT_FALSE(first->MoveNext());
    EXPECT_THROW(first->Reset(), engine::NotSupportedError);
}

TEST(LazySequence, DisposingMidWalkDisposesTheSourceEnumeratorOnce) {
    auto source = std::make_shared<CountingSource>(std::vector<int>{1, 2, 3});
    auto sequence = EnumerableUtil::Append<int>(source, 4);
    auto walk = sequence->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    walk->Dispose();
    walk->Dispose();
    // The second Dispose did not reach the source, whose counter would otherwise read 2.
    EXPECT_EQ(source->disposals, 1);
    EXPECT_FALSE(walk->MoveNext());

    // Leaving a range-for early disposes too.
    auto prepended = EnumerableUtil::Prepend<int>(source, 0);
    // The break comes at the second element, after the prepended 0, when the source's own
    // enumerator is already open and needs disposing.
    for (int item : *prepended)
        if (item == 1) break;
    EXPECT_EQ(source->disposals, 2);
}

TEST(LazySequence, SourceFailuresPassThroughAfterTheSourceIsDisposed) {
    auto failing = std::make_shared<CountingSource>(std::vector<int>{1, 2}, 1);
    auto sequence = EnumerableUtil::Append<int>(failing, 3);
    EXPECT_THROW(Collect(*sequence), std::runtime_error);
    EXPECT_EQ(failing->disposals, 1);

    // A null source fails at the move that first needs it, never at creation.
    auto append = EnumerableUtil::Append<int>(nullptr, 1)->GetEnumerator();
    // Append needs its source on the first move. Prepend gives out its own element first and so
    // fails on the second.
    EXPECT_THROW(append->MoveNext(), engine::NullReferenceError);
    auto prepend = EnumerableUtil::Prepend<int>(nullptr, 1)->GetEnumerator();
    EXPECT_TRUE(prepend->MoveNext());
    EXPECT_THROW(prepend->MoveNext(), engine::NullReferenceError);
}

TEST(LazySequence, PrependingNullTwiceInFrontOfTexts) {
    using Text = std::optional<std::string>;
    auto texts = engine::AsEnumerable<Text>({"a", "b"});
    // An empty optional is an ordinary element here, not a sign of a missing source or of the end.
    auto sequence = EnumerableUtil::Prepend<Text>(EnumerableUtil::Prepend<Text>(texts, std::nullopt), std::nullopt);
    EXPECT_EQ(Collect(*sequence), (std::vector<Text>{std::nullopt, std::nullopt, "a", "b"}));
}

TEST(LazySequence, InvokeAllCallsOneMemberPerStep) {
    std::vector<int> called;
    engine::MulticastDelegate<bool(int)> validate;
    auto member = [&](int id, bool result) {
        // The id and result are copied into the delegate, but the call list is held by reference
        // and must outlive it.
        return engine::Delegate<bool(int)>::FromFunction([&called, id, result](int limit) {
            called.push_back(id);
            return result && limit > 0;
        });
    };
    validate += member(1, true);
    validate += member(2, false);
    validate += member(3, true);

    auto results = EnumerableUtil::InvokeAll(validate, 5);
    validate += member(4, true);  // combined after creation: not part of that sequence
    EXPECT_TRUE(called.empty());

    EXPECT_EQ(Collect(*results), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(called, (std::vector<int>{1, 2, 3}));

    called.clear();
    // all_of stops at the first false, so member 3 is not called. The calls to 1 and 2 are new
    // ones, as results are not kept from the earlier walk.
    EXPECT_FALSE(std::ranges::all_of(*results, [](bool ok) { return ok; }));
    EXPECT_EQ(called, (std::vector<int>{1, 2}));

    // No members is the null function.
    auto none = EnumerableUtil::InvokeAll(engine::MulticastDelegate<int()>())->GetEnumerator();
    EXPECT_THROW(none->MoveNext(), engine::NullReferenceError);
}

} // namespace
} // namespace skarvel
