#pragma once
// The completion routine of a group: ends once the group has no tweens, checking
// at once and then once per frame. It does not hold the group.

#include <memory>

#include "engine/routine/IEnumerator.h"

namespace skarvel {

template <class Group>
class GroupWaitRoutine final : public engine::IEnumerator {
public:
    explicit GroupWaitRoutine(const std::shared_ptr<Group>& group) : group_(group) {}

    /// False once the group is empty or gone, or the routine was disposed.
    bool MoveNext() override {
        if (finished_) return false;
        auto group = group_.lock();
        if (!group || !group->HasItems()) {
            finished_ = true;
            return false;
        }
        return true;
    }
    /// Always null: the routine waits one frame between checks.
    engine::Box Current() const override { return {}; }
    /// Ends the routine.
    void Dispose() override { finished_ = true; }

private:
    std::weak_ptr<Group> group_;
    bool finished_ = false;
};

} // namespace skarvel
