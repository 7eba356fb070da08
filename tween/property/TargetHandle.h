#pragma once
// How a tween holds its target: engine objects by Ref (null once destroyed),
// plain objects by shared_ptr.

#include <memory>
#include <type_traits>

#include "engine/object/Ref.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

/// Ref<T> for engine objects, shared_ptr<T> for plain objects.
template <class T>
using TargetHandle = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, std::shared_ptr<T>>;

[[noreturn]] inline void ThrowEmptyTarget() {
    throw engine::NullReferenceError();
}

/// The target itself; NullReferenceError for an empty handle, MissingReferenceError once an engine object's
/// memory is gone (a destroyed one is reported by the tween's own check before it steps).
template <class T>
T& DerefTarget(const TargetHandle<T>& target) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        return *target;
    } else {
        if (!target) [[unlikely]] ThrowEmptyTarget();
        return *target;
    }
}

} // namespace skarvel
