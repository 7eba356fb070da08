/*
 * Keeps the mean of a sliding window without summing it again: each Add or DropOldest shifts the
 * mean by that sample's share.
 */
#include "core/diagnostics/MovingAverage.h"

namespace skarvel {

MovingAverage::MovingAverage(int32_t capacity) : capacity_(capacity) {}

void MovingAverage::DropOldest() {
    const float oldest = samples_.front();
    samples_.pop_front();
    // m counts what is left after the pop: dropping 2 from 2, 4, 9 turns the mean 5 into 5 - (2 -
    // 5) / 2 = 6.5.
    const auto m = static_cast<float>(samples_.size());
    // Taking the last sample out leaves nothing to average: 0 ÷ 0 becomes 0 here.
    average_ = m > 0.0f ? average_ - (oldest - average_) / m : 0.0f;
}

void MovingAverage::set_Capacity(int32_t value) {
    capacity_ = value;
    while (static_cast<int64_t>(samples_.size()) > (value < 0 ? 0 : value)) DropOldest();
    samples_.shrink_to_fit();
}

float MovingAverage::Add(float sample) {
    samples_.push_back(sample);
    average_ += (sample - average_) / static_cast<float>(samples_.size());
    if (static_cast<int64_t>(samples_.size()) > capacity_) DropOldest();
    return average_;
}

void MovingAverage::Clear() {
    samples_.clear();
    average_ = 0.0f;
}

} // namespace skarvel
