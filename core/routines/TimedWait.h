#pragma once
// A routine that yields null every frame until its duration has passed on one
// clock. The clock starts at the first step, which also tests the end.

#include <cstdint>

#include "engine/routine/IEnumerator.h"

namespace skarvel {

class TimedWait final : public engine::IEnumerator {
public:
    /// Which clock the wait reads and how it tests the end.
    enum class Clock : uint8_t {
        Realtime,        ///< real time; goes on while duration >= elapsed
        Unscaled,        ///< unscaled game time; goes on while duration >= elapsed
        StrictRealtime,  ///< real time; goes on while start + duration > now, so 0 ends at once
    };

    /// A wait of duration seconds on clock.
    TimedWait(Clock clock, float duration) noexcept : clock_(clock), duration_(duration) {}

    bool MoveNext() override;
    /// Always null: the wait resumes every frame.
    engine::Box Current() const override { return {}; }
    /// Ends the wait; it does not resume.
    void Dispose() override;

private:
    float Now() const;

    Clock clock_;
    float duration_;
    float start_ = 0.0f;
    bool disposed_ = false;
    int32_t state_ = 0;  // 0 not started, 1 suspended, -1 finished
};

} // namespace skarvel
