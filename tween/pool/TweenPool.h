#pragma once
// Finished property tweens and idle groups kept for reuse: stacks (last in,
// first out) by group class and by (target type, value type). Objects are reset
// when returned, so taking one is a pop and a cast; nothing is ever dropped.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/lang/Exceptions.h"
#include "engine/lang/Type.h"
#include "tween/contracts/ITweenDriver.h"
#include "tween/contracts/ITweenItem.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween;
template <class H>
struct HandleTarget;

class TweenPool {
public:
    TweenPool() noexcept : serial_(NextSerial()) {}
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    /// A group of class T: the last one returned, else a new one.
    template <class T>
    std::shared_ptr<T> Get() {
        auto found = groups_.find(engine::Type::Of<T>());
        if (found == groups_.end() || found->second.empty()) return std::make_shared<T>();
        std::shared_ptr<ITweenDriver> top = std::move(found->second.back());
        found->second.pop_back();
        auto group = std::dynamic_pointer_cast<T>(top);
        if (!group) throw engine::InvalidCastError("Specified cast is not valid.");
        return group;
    }

    /// A property tween of (TTarget, TValue): the last one returned, else a new one.
    template <class TTarget, class TValue>
    std::shared_ptr<PropertyTween<TTarget, TValue>> GetTween() {
        using Tween = PropertyTween<TTarget, TValue>;
        auto& stack = TweenStack<TTarget, TValue>();
        if (stack.empty()) return std::make_shared<Tween>();
        std::shared_ptr<ITweenItem> top = std::move(stack.back());
        stack.pop_back();
        // The exact class is the usual case and needs no search of the class tree.
        auto tween = typeid(*top) == typeid(Tween) ? std::static_pointer_cast<Tween>(top)
                                                   : std::dynamic_pointer_cast<Tween>(top);
        if (!tween) throw engine::InvalidCastError("Specified cast is not valid.");
        return tween;
    }

    /// A tween of target's named property from its current value to `end`, in no group yet (the name game
    /// code calls the factory by); defined beside the factory, so callers include tween/host/TweenFactory.h.
    template <class TValue, class H>
    static std::shared_ptr<PropertyTween<typename HandleTarget<H>::Type, TValue>>
    Tween(const H& target, const std::optional<std::string>& id, float duration, TValue end);

    /// Resets a finished group and stores it under its Type.
    void ReturnGroup(std::shared_ptr<ITweenDriver> driver);
    /// Resets a finished tween and stores it under (TargetType, ValueType).
    void ReturnTween(std::shared_ptr<ITweenItem> item);

    /// How many groups of class T wait for reuse.
    template <class T>
    size_t GroupCount() const {
        auto found = groups_.find(engine::Type::Of<T>());
        return found == groups_.end() ? 0 : found->second.size();
    }
    /// How many tweens of (TTarget, TValue) wait for reuse.
    template <class TTarget, class TValue>
    size_t TweenCount() const {
        auto found = tweens_.find(MakeKey(engine::Type::Of<TTarget>(), engine::Type::Of<TValue>()));
        return found == tweens_.end() ? 0 : found->second.size();
    }

private:
    struct Key {
        engine::Type target;
        engine::Type value;
        size_t hash;
        bool operator==(const Key& other) const { return target == other.target && value == other.value; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept { return key.hash; }
    };
    static Key MakeKey(const engine::Type& target, const engine::Type& value) {
        return Key{target, value, std::hash<engine::Type>{}(target) * 31u ^ std::hash<engine::Type>{}(value)};
    }

    using TweenList = std::vector<std::shared_ptr<ITweenItem>>;

    static uint64_t NextSerial() noexcept {
        static uint64_t last = 0;
        return ++last;
    }

    // The stack of a tween kind, remembered per kind for the pool that asked last: looking the key up hashes
    // both type names. Map entries never move, so the pointer holds while this pool lives.
    template <class TTarget, class TValue>
    TweenList& TweenStack() {
        struct Last {
            uint64_t pool = 0;
            TweenList* stack = nullptr;
        };
        static Last last;
        if (last.pool != serial_)
            last = Last{serial_, &tweens_[MakeKey(engine::Type::Of<TTarget>(), engine::Type::Of<TValue>())]};
        return *last.stack;
    }

    uint64_t serial_;
    std::unordered_map<engine::Type, std::vector<std::shared_ptr<ITweenDriver>>> groups_;
    std::unordered_map<Key, TweenList, KeyHash> tweens_;
};

} // namespace skarvel
