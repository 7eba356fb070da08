#pragma once
// The process-wide table of (target type, value type, property name) -> getter and
// setter. Keys use the declared type arguments, never an object's run-time class;
// there is no fall-back to base classes or reflection.

#include <cstdint>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>

#include "engine/lang/Box.h"
#include "engine/lang/Type.h"
#include "tween/property/AccessorPair.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween;

class PropertyRegistry {
public:
    /// Stores {getter, setter} under the key of (TTarget, TValue, name), replacing any entry; nulls are kept as given.
    template <class TTarget, class TValue>
    static void Register(std::string_view name, ValueGetter<TTarget, TValue> getter,
                         ValueSetter<TTarget, TValue> setter) {
        Store(MakeKey<TTarget, TValue>(name),
              engine::Box::FromValue(AccessorPair<TTarget, TValue>{std::move(getter), std::move(setter)}));
    }

    /// The registry key: full target type name, separator, full value type name, separator, name.
    template <class TTarget, class TValue>
    static std::string MakeKey(std::string_view name) {
        return MakeKey(engine::Type::Of<TTarget>(), engine::Type::Of<TValue>(), name);
    }
    /// The same key from type tokens.
    static std::string MakeKey(const engine::Type& target, const engine::Type& value, std::string_view name);

    /// The stored pair, or a pair of two nulls.
    template <class TTarget, class TValue>
    static AccessorPair<TTarget, TValue> TryGet(std::string_view name) {
        engine::Box entry = Find<TTarget, TValue>(name);
        return entry.IsNull() ? AccessorPair<TTarget, TValue>{} : entry.As<AccessorPair<TTarget, TValue>>();
    }

    /// The stored pair boxed as registered, or null. Cached per (types, name) until the next registration,
    /// so repeated look-ups build no key and search no table.
    template <class TTarget, class TValue>
    static engine::Box Find(std::string_view name) {
        struct Entry {
            uint64_t version;
            engine::Box pair;
        };
        static std::unordered_map<std::string, Entry, TransparentHash, std::equal_to<>> cache;
        auto cached = cache.find(name);
        if (cached != cache.end() && cached->second.version == Version()) return cached->second.pair;
        engine::Box pair = Load(MakeKey<TTarget, TValue>(name));
        if (cached != cache.end()) cached->second = Entry{Version(), pair};
        else cache.emplace(std::string(name), Entry{Version(), pair});
        return pair;
    }

    /// Offers the registered pair of the tween's (types, property name) through RegisteredAccessor.
    template <class TTarget, class TValue>
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable);

    /// Registers the default table once per process; an entry registered before it runs is kept.
    static void RegisterDefaults();

    /// Bumped by every registration; look-up caches compare against it.
    static uint64_t Version() noexcept;

private:
    struct TransparentHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    template <class TTarget, class TValue, auto Get, auto Set>
    static void RegisterDefault(std::string_view name);
    static void Store(std::string key, engine::Box pair);
    static engine::Box Load(const std::string& key);
    static bool Contains(const std::string& key);
};

} // namespace skarvel

// TryAttach is defined with the accessor it forwards to.
#include "tween/property/RegisteredAccessor.h"
