#pragma once
// A routine that tests a condition at every step, the first included, and ends
// once it has the awaited value; otherwise it yields a fixed value (null: the
// next frame; a wait object: as that object says).

#include <cstdint>
#include <functional>

#include "engine/routine/IEnumerator.h"

namespace skarvel {

class ConditionWait final : public engine::IEnumerator {
public:
    /// Ends when condition() == endWhen; yields pending between tests. A null condition fails at the first step.
    ConditionWait(std::function<bool()> condition, bool endWhen, engine::Box pending)
        : condition_(std::move(condition)), pending_(std::move(pending)), endWhen_(endWhen) {}

    bool MoveNext() override;
    /// The value yielded while waiting.
    engine::Box Current() const override { return current_; }
    /// Ends the wait; it does not resume.
    void Dispose() override;

private:
    std::function<bool()> condition_;
    engine::Box pending_;
    engine::Box current_;
    bool endWhen_;
    bool disposed_ = false;
    int32_t state_ = 0;  // 0 not started, 1 suspended, -1 finished
};

} // namespace skarvel
