/*
 * Each return picks a stack by the object's own type, creating it on first use, then resets the
 * object and pushes it where the next Get or GetTween pops.
 */
#include "tween/pool/TweenPool.h"

#include "tween/contracts/ITweenItemControl.h"
#include "tween/contracts/ITweenScheduler.h"

namespace skarvel {

void TweenPool::ReturnGroup(std::shared_ptr<ITweenDriver> driver) {
    auto& stack = groups_[driver->Type()];
    driver->Scheduler().Reset();
    stack.push_back(std::move(driver));
}

void TweenPool::ReturnTween(std::shared_ptr<ITweenItem> item) {
    auto& stack = tweens_[MakeKey(item->TargetType(), item->ValueType())];
    item->Control().Reset();
    stack.push_back(std::move(item));
}

} // namespace skarvel
