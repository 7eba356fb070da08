#pragma once

#include <cstdint>

namespace skarvel {

class ITweenItem;

/// How the host steps a group.
class ITweenScheduler {
public:
    virtual ~ITweenScheduler() = default;
    /// Back to the fresh state.
    virtual void Reset() = 0;
    /// Lets the group's older tweens of the item's target and property give way to it.
    virtual void ResolveConflicts(ITweenItem& item) = 0;
    /// Steps the tweens that run in this phase (TweenPhase); true while the group still has tweens.
    virtual bool Step(int32_t phase) = 0;
};

} // namespace skarvel
