#pragma once

#include <cstdint>

namespace skarvel {

/// The cumulative mean of every sample so far.
class RunningAverage {
public:
    RunningAverage() = default;

    /// Adds a sample to the mean.
    void Add(float sample) {
        ++count_;
        mean_ += (sample - mean_) / static_cast<float>(count_);
    }
    /// Forgets every sample.
    void Reset() {
        mean_ = 0.0f;
        count_ = 0;
    }
    /// The mean so far (0 before the first sample).
    float Mean() const { return mean_; }

private:
    float mean_ = 0.0f;
    uint32_t count_ = 0;
};

} // namespace skarvel
