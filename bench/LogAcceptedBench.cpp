// An accepted log call into a writer that discards the entry, side by side with
// spdlog's null sink given the same message.

#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <memory>

#include "AllocationCounter.h"
#include "core/log/ILogWriter.h"
#include "core/log/Log.h"

namespace {

// Accepts entries from minLevel_ upward and drops them, so a benchmark measures the logging path
// without any output cost.
class DiscardingWriter : public skarvel::ILogWriter {
public:
    explicit DiscardingWriter(skarvel::LogLevel minLevel) : minLevel_(minLevel) {}
    bool IsEnabled() const override { return true; }
    skarvel::LogLevel MinLevel() const override { return minLevel_; }
    bool WantsStackTrace() const override { return false; }
    // Handing the message pointer to DoNotOptimize keeps the compiler from treating the message as
    // unused.
    void Write(skarvel::LogEntry& entry) override { benchmark::DoNotOptimize(entry.Message.data()); }
    // Its settings never change.
    bool ReportsSettingChanges() const override { return true; }

private:
    skarvel::LogLevel minLevel_;
};

// Only the discarding writer is registered while a benchmark runs.
class OnlyDiscarding {
public:
    // Removal has to come first: the new writer is an ILogWriter too, so removing afterwards would
    // take it out as well.
    explicit OnlyDiscarding(skarvel::LogLevel minLevel) : writer_(std::make_shared<DiscardingWriter>(minLevel)) {
        skarvel::Log::RemoveHandlers<skarvel::ILogWriter>();
        skarvel::Log::AddHandler(writer_);
    }
    // The handler list belongs to Log, not to this object, so without the reset the discarding
    // writer would stay registered for benchmarks that run later in the process.
    ~OnlyDiscarding() { skarvel::Log::ResetHandlers(); }

private:
    std::shared_ptr<DiscardingWriter> writer_;
};

void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// The guard must outlive the loop, since its destructor puts the handlers back.
void BM_LogAcceptedTwoIntegers(benchmark::State& state) {
    OnlyDiscarding only(skarvel::LogLevel::Info);
    int first = 42;
    int second = 7;
    // Ten calls ahead of the count let storage that is set up on first use exist before measuring.
    for (int i = 0; i < 10; ++i) LOG_INFO("context", "value {0} and {1}", first, second);
    const size_t before = bench::allocations.load();
    for (auto _ : state) {
        LOG_INFO("context", "value {0} and {1}", first, second);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_LogAcceptedTwoIntegers);

// Info into a writer that takes Error and above.
void BM_LogFilteredCall(benchmark::State& state) {
    // Info lies below this writer's minimum, so the same call as above now measures only the cost
    // of being turned away.
    OnlyDiscarding only(skarvel::LogLevel::Error);
    int first = 42;
    int second = 7;
    const size_t before = bench::allocations.load();
    for (auto _ : state) {
        LOG_INFO("context", "value {0} and {1}", first, second);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_LogFilteredCall);

// The _st sink takes no real lock, which fits a logger used by one thread. The level decides
// whether info() goes through or is rejected.
spdlog::logger NullLogger(spdlog::level::level_enum level) {
    spdlog::logger logger("bench", std::make_shared<spdlog::sinks::null_sink_st>());
    logger.set_level(level);
    return logger;
}

// The null sink applies no output pattern, so the time is mainly the level check and the
// formatting of the message.
void BM_SpdlogNullSinkTwoIntegers(benchmark::State& state) {
    auto logger = NullLogger(spdlog::level::info);
    int first = 42;
    int second = 7;
    const size_t before = bench::allocations.load();
    for (auto _ : state) {
        logger.info("value {} and {}", first, second);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SpdlogNullSinkTwoIntegers);

// At level err, info() returns after the level check, before formatting. This one reports time
// only, with no allocation counter.
void BM_SpdlogFilteredCall(benchmark::State& state) {
    auto logger = NullLogger(spdlog::level::err);
    int first = 42;
    int second = 7;
    for (auto _ : state) {
        logger.info("value {} and {}", first, second);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpdlogFilteredCall);

} // namespace
