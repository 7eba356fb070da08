#pragma once
// Reading an accessor's per-tween slot state on the step path: the record boxed
// with Box::FromValue is read in place, not copied out on every call.

#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

/// The record of type T held in the slot state, without a copy; the errors of Box::As when it holds none.
template <class T>
const T& SlotStateValue(const engine::Box& state) {
    if (const T* value = state.ValuePointer<T>()) [[likely]] return *value;
    // As finds no T either and throws the runtime's error for what the state holds.
    static_cast<void>(state.As<T>());
    throw engine::InvalidCastError("Specified cast is not valid.");
}

} // namespace skarvel
