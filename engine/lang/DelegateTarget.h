#pragma once
// What a delegate is bound to: nothing (a free function), an engine object held
// by Ref, or a plain object held weakly. Identity never touches the target, so a
// handler can be compared and removed after its target died.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/object/Ref.h"
#include "engine/lang/Exceptions.h"

namespace engine {

class DelegateTarget {
public:
    /// How the target's life is tracked.
    enum class Kind : uint8_t { None, EngineObject, PlainObject };

    /// No target: free and static functions, owner-less callables.
    DelegateTarget() noexcept = default;

    /// An engine object; alive while the object is (destroyed objects test dead).
    template <class T>
    static DelegateTarget FromRef(const Ref<T>& target) {
        if (target.IsEmpty()) throw ArgumentNullError("target", "Delegate to an instance method cannot have null 'this'.");
        DelegateTarget result;
        result.kind_ = Kind::EngineObject;
        result.owner_ = std::shared_ptr<void>(target.Lock());
        result.instanceId_ = target.InstanceId();
        return result;
    }

    /// A plain object; alive while some shared_ptr owns it.
    template <class T>
    static DelegateTarget FromWeak(const std::weak_ptr<T>& target) {
        if (IsUnset(target)) throw ArgumentNullError("target", "Delegate to an instance method cannot have null 'this'.");
        DelegateTarget result;
        result.kind_ = Kind::PlainObject;
        result.owner_ = target;
        return result;
    }

    Kind kind() const noexcept { return kind_; }

    /// True for no target, or while the target lives.
    bool IsAlive() const noexcept;

    /// Keeps the target alive for one call; false (and nothing held) when it is dead.
    bool TryLock(std::shared_ptr<void>& hold) const noexcept;

    /// Same kind and same object: instance id, or the owning control block.
    bool operator==(const DelegateTarget& other) const noexcept;

    /// The engine object's instance id; 0 for other kinds.
    int32_t InstanceId() const noexcept { return instanceId_; }

private:
    template <class T>
    static bool IsUnset(const std::weak_ptr<T>& target) noexcept {
        std::weak_ptr<T> empty;
        return !target.owner_before(empty) && !empty.owner_before(target);
    }

    // For engine objects the stored pointer is the Object itself, so a lock can ask IsAlive.
    std::weak_ptr<void> owner_;
    int32_t instanceId_ = 0;
    Kind kind_ = Kind::None;
};

} // namespace engine
