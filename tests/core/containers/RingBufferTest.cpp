/*
 * Exercises a fixed-size ring of items, first from one thread and then with one producer and one
 * consumer. Iota supplies runs of consecutive integers, so a lost, repeated or reordered item
 * shows up as a gap in what is read back. The single-threaded tests pin the counts, the refusal of
 * writes that do not fit and the wrap at the array's end. The threaded test depends on those
 * rules: its writer polls the free space before each block, because a write that is too large
 * throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "core/containers/RingBuffer.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

std::vector<int> Iota(int from, int count) {
    std::vector<int> items;
    for (int i = 0; i < count; ++i) items.push_back(from + i);
    return items;
}

TEST(RingBuffer, HoldsOneLessThanItsCapacityAndRefusesOverfullWrites) {
    RingBuffer<int> ring(8);
    EXPECT_EQ(ring.Capacity(), 8);
    EXPECT_EQ(ring.Count(), 0);
    EXPECT_EQ(ring.Free(), 8);

    // A write must leave one slot unused, so its size has to stay below Free(): 8 items against 8
    // free slots throw, and nothing of the refused block is kept.
    EXPECT_THROW(ring.Write(Iota(0, 8)), engine::Exception);
    EXPECT_EQ(ring.Count(), 0);

    ring.Write(Iota(0, 7));
    EXPECT_EQ(ring.Free(), 1);
    EXPECT_THROW(ring.Write(Iota(100, 1)), engine::Exception);
    EXPECT_EQ(ring.Count(), 7);

    std::vector<int> out(10, -1);
    // Read returns the number of items it moved and leaves the rest of the target alone, so the
    // last three places keep their -1.
    EXPECT_EQ(ring.Read(out), 7);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, -1, -1, -1}));
    EXPECT_EQ(ring.Read(out), 0);
    std::vector<int> none;
    EXPECT_EQ(ring.Read(none), 0);

    EXPECT_THROW(RingBuffer<int>(-1), engine::OverflowError);
}

TEST(RingBuffer, WrapsAroundInWriteOrder) {
    RingBuffer<int> ring(8);
    std::vector<int> out(6);
    // Five in and five out leave the ring empty with both positions at 5, so the next write starts
    // in mid-array.
    ring.Write(Iota(0, 5));
    EXPECT_EQ(ring.Read(std::span<int>(out).first(5)), 5);

    ring.Write(Iota(10, 6)); // slots 5..7, then 0..2
    EXPECT_EQ(ring.Count(), 6);
    EXPECT_EQ(ring.Read(out), 6);
    EXPECT_EQ(out, Iota(10, 6));

    // Ending exactly at the array's end puts the write index back at 0.
    RingBuffer<int> exact(8);
    exact.Write(Iota(0, 4));
    exact.Read(std::span<int>(out).first(4));
    exact.Write(Iota(20, 4));
    // The 20s took slots 4 to 7, so these go to slots 0 to 2, which the earlier read had freed.
    exact.Write(Iota(30, 3));
    std::vector<int> all(7);
    EXPECT_EQ(exact.Read(all), 7);
    EXPECT_EQ(all, (std::vector<int>{20, 21, 22, 23, 30, 31, 32}));
}

TEST(RingBuffer, WritesFromAnOffsetAndChecksTheSourceRange) {
    RingBuffer<int> ring(8);
    const std::vector<int> source = Iota(0, 6);
    // Offset 2 and count 3 take source[2] to source[4]. The empty write after it is accepted and
    // adds nothing.
    ring.Write(source, 2, 3);
    ring.Write(source, 0, 0);
    EXPECT_EQ(ring.Count(), 3);
    // 5 + 2 runs past the 6 source items, which raises a different error from a negative offset.
    // Both are refused before anything is stored.
    EXPECT_THROW(ring.Write(source, 5, 2), engine::ArgumentError);
    EXPECT_THROW(ring.Write(source, -1, 1), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(ring.Count(), 3);
    std::vector<int> out(3);
    ring.Read(out);
    EXPECT_EQ(out, (std::vector<int>{2, 3, 4}));
}

// One writer and one reader thread: every item arrives once, in order, and whole.
TEST(RingBuffer, OneWriterAndOneReaderThreadSeeEveryItemInOrder) {
    // check is computed from sequence, so an item read while half written would give itself away.
    struct Sample {
        uint32_t sequence = 0;
        uint32_t check = 0;
    };
    constexpr uint32_t kItems = 1'000'000;
    constexpr int kBlock = 37; // not a divisor of the capacity, so blocks wrap at every place
    RingBuffer<Sample> ring(256);

    std::thread writer([&] {
        std::vector<Sample> block(kBlock);
        uint32_t next = 0;
        while (next < kItems) {
            const int count = static_cast<int>(std::min<uint32_t>(kBlock, kItems - next));
            // Equality must wait too, since a write of exactly Free() items throws. Only this
            // thread adds items, so the free space cannot shrink between this test and the Write.
            if (count >= ring.Free()) {
                std::this_thread::yield();
                continue;
            }
            for (int i = 0; i < count; ++i) block[i] = {next + i, ~(next + i) * 2654435761u};
            ring.Write(block, 0, count);
            next += static_cast<uint32_t>(count);
        }
    });

    // A read size other than the writer's 37 makes reads split and join the written blocks.
    std::vector<Sample> block(53);
    uint32_t expected = 0;
    bool inOrder = true;
    while (expected < kItems && inOrder) {
        const int n = ring.Read(block);
        if (n == 0) std::this_thread::yield();
        for (int i = 0; i < n; ++i) {
            inOrder = inOrder && block[i].sequence == expected && block[i].check == ~expected * 2654435761u;
            ++expected;
        }
    }
    writer.join();
    EXPECT_TRUE(inOrder) << "at item " << expected;
    EXPECT_EQ(expected, kItems);
    EXPECT_EQ(ring.Count(), 0);
}

} // namespace
} // namespace skarvel
