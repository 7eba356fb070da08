/*
 * Advances a coroutine by one yield per call and passes an exception from its body on to the
 * caller.
 */
#include "engine/routine/Routine.h"

namespace engine {

bool Routine::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    // Swapped for null, so the exception is thrown once; a further call finds the handle done and
    // returns false.
    if (auto& promise = handle_.promise(); promise.exception)
        std::rethrow_exception(std::exchange(promise.exception, nullptr));
    return !handle_.done();
}

} // namespace engine
