/*
 * Advances a wait by testing its condition once per step until the result equals the awaited
 * value.
 */
#include "core/routines/ConditionWait.h"

namespace skarvel {

bool ConditionWait::MoveNext() {
    if (state_ != 0 && state_ != 1) return false;
    if (!condition_) throw engine::NullReferenceError();
    if (condition_() == endWhen_) {
        state_ = -1;
        current_ = {};
        return false;
    }
    current_ = pending_;
    // The condition may have called Dispose during this step; the state must then stay finished.
    if (!disposed_) state_ = 1;
    return true;
}

void ConditionWait::Dispose() {
    disposed_ = true;
    state_ = -1;
}

} // namespace skarvel
