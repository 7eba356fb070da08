#pragma once
// The key of one ignored collider pair: unordered, so (a, b) and (b, a) are one key.

#include <cstddef>
#include <functional>

#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace skarvel {

struct IgnorePair {
    IgnorePair() = default;
    IgnorePair(engine::Ref<engine::Collider> first, engine::Ref<engine::Collider> second)
        : collider1(std::move(first)), collider2(std::move(second)) {}
    /// The same as the constructor.
    static IgnorePair Create(engine::Ref<engine::Collider> first, engine::Ref<engine::Collider> second) {
        return IgnorePair(std::move(first), std::move(second));
    }

    /// The first collider.
    engine::Ref<engine::Collider> collider1;
    /// The second collider.
    engine::Ref<engine::Collider> collider2;

    /// True when the pair holds collider (by identity).
    bool Contains(const engine::Ref<engine::Collider>& collider) const {
        return collider1 == collider || collider2 == collider;
    }
    /// Equal when the colliders match pairwise in either order.
    bool operator==(const IgnorePair& other) const {
        return (collider1 == other.collider1 && collider2 == other.collider2) ||
               (collider1 == other.collider2 && collider2 == other.collider1);
    }
    /// XOR of the two colliders' hash codes, symmetric as equality requires.
    int32_t GetHashCode() const { return collider1.InstanceId() ^ collider2.InstanceId(); }
};

} // namespace skarvel

template <>
struct std::hash<skarvel::IgnorePair> {
    size_t operator()(const skarvel::IgnorePair& pair) const noexcept {
        return std::hash<int32_t>{}(pair.GetHashCode());
    }
};
