#pragma once

#include <cstdint>
#include <deque>

namespace skarvel {

/// The mean of the most recent samples, kept incrementally.
class MovingAverage {
public:
    /// Averages the last capacity samples.
    explicit MovingAverage(int32_t capacity);

    /// How many recent samples are averaged.
    int32_t Capacity() const { return capacity_; }
    /// Changes the capacity, dropping the oldest samples beyond it.
    void set_Capacity(int32_t value);
    /// Adds a sample and returns the new average.
    float Add(float sample);
    /// Drops every sample; the average becomes 0.
    void Clear();
    /// The mean of the queued samples.
    float Average() const { return average_; }
    /// The queued samples, oldest first.
    const std::deque<float>& Samples() const { return samples_; }

private:
    void DropOldest();

    int32_t capacity_;
    std::deque<float> samples_;
    float average_ = 0.0f;
};

} // namespace skarvel
