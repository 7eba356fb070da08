#pragma once

#include <cstdint>

namespace skarvel {

/// A tween target as the host's index files it: the hash engine::Box::GetHashCode gives for the target, and the
/// identity Box::Equals compares, without building a box.
struct TweenTargetKey {
    enum class Kind : uint8_t {
        /// Only the boxed targets can tell whether they are equal (values, or an item that gives no identity).
        Boxed,
        /// No target: the boxed target is null.
        Null,
        /// An engine object; the identity is its instance id (0 for an empty handle).
        EngineObject,
        /// A shared plain object; the identity is the address of its most derived object.
        Shared,
    };

    /// True when the target is absent (a boxed null), as far as the key can tell.
    bool IsNull() const noexcept { return kind == Kind::Null; }

    int32_t hash = 0;
    Kind kind = Kind::Boxed;
    uintptr_t identity = 0;
};

} // namespace skarvel
