#pragma once

#include <cstdint>
#include <memory>

#include "core/sequences/LazyIterator.h"

namespace skarvel {

/// The single-bit values 1, 2, 4 ... 2^30 set in a mask, ascending; the sign bit is never yielded.
class FlagsIterator final : public LazyIterator<int32_t, FlagsIterator> {
public:
    /// Captures the mask.
    explicit FlagsIterator(int32_t mask) noexcept : mask_(mask) {}

    /// A new sequence over the same mask.
    std::shared_ptr<FlagsIterator> Clone() const { return std::make_shared<FlagsIterator>(mask_); }

    bool MoveNext() override {
        int32_t state = State();
        if (state == kStarting) index_ = 0;
        else if (state != kYielded) return false;
        SetState(kFinished);
        for (; index_ <= kHighestIndex; ++index_) {
            int32_t flag = int32_t{1} << index_;
            if ((mask_ & flag) == 0) continue;
            current_ = flag;
            ++index_;
            SetState(kYielded);
            return true;
        }
        return false;
    }

private:
    static constexpr int32_t kYielded = 1;
    static constexpr int32_t kHighestIndex = 30;  // 2^31 is the sign bit

    int32_t mask_;
    int32_t index_ = 0;  // the bit under test
};

} // namespace skarvel
