// RingBuffer<float> between two threads: one writer and one reader move 10^8 floats in
// blocks of 512; the figure to read is bytes_per_second (budget: at least 1 GB/s).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "core/containers/RingBuffer.h"

namespace {

void BM_RingBufferTwoThreads(benchmark::State& state) {
    constexpr int64_t kFloats = 100'000'000;
    constexpr int kBlock = 512;
    const auto capacity = static_cast<int32_t>(state.range(0));
    bool ordered = true;
    for (auto _ : state) {
        skarvel::RingBuffer<float> ring(capacity);
        std::thread writer([&] {
            std::vector<float> block(kBlock);
            int64_t written = 0;
            while (written < kFloats) {
                if (kBlock >= ring.Free()) {
                    std::this_thread::yield();
                    continue;
                }
                for (int i = 0; i < kBlock; ++i) block[i] = static_cast<float>((written + i) & 0xFFFF);
                ring.Write(block);
                written += kBlock;
            }
        });
        std::vector<float> block(kBlock);
        int64_t read = 0;
        while (read < kFloats) {
            const int n = ring.Read(block);
            if (n == 0) std::this_thread::yield();
            // Spot-check the order without slowing the reader down.
            if (n > 0 && block[0] != static_cast<float>(read & 0xFFFF)) ordered = false;
            read += n;
        }
        writer.join();
    }
    if (!ordered) state.SkipWithError("items came out of order");
    state.SetBytesProcessed(state.iterations() * kFloats * static_cast<int64_t>(sizeof(float)));
}
BENCHMARK(BM_RingBufferTwoThreads)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
