#pragma once
// Which arithmetic a value type gets: a table of math objects by type, and a
// table of caller-supplied callables by the type's full name.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/lang/Box.h"
#include "engine/lang/Type.h"
#include "tween/math/DelegateMath.h"
#include "tween/math/ValueMathDelegates.h"
#include "tween/property/IAccessorCheck.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween;

class ValueMathRegistry {
public:
    /// Puts a math object into the type table, replacing any entry of that type.
    static void Set(const engine::Type& type, std::shared_ptr<IAccessorCheck> math);
    /// The type table's object for the type, or null.
    static std::shared_ptr<IAccessorCheck> Find(const engine::Type& type);
    /// True when the type table has the type.
    static bool Contains(const engine::Type& type);
    /// Bumped by every change to either table; look-up caches compare against it.
    static uint64_t Version() noexcept;

    /// Stores the callables for T, replacing any earlier record; null callables are kept as they are.
    template <class T>
    static void RegisterDelegates(DifferenceFunction<T> difference, AddFunction<T> add,
                                  InterpolateFunction<T> interpolate) {
        StoreDelegates(engine::Type::Of<T>().FullName(),
                       engine::Box::FromValue(ValueMathDelegates<T>{std::move(difference), std::move(add),
                                                                    std::move(interpolate)}));
    }
    /// The record stored for T, or one of three nulls.
    template <class T>
    static ValueMathDelegates<T> GetDelegates() {
        engine::Box record = LoadDelegates(engine::Type::Of<T>().FullName());
        return record.Is<ValueMathDelegates<T>>() ? record.As<ValueMathDelegates<T>>() : ValueMathDelegates<T>{};
    }

    /// Offers the registered math of the tween's value type, else a complete delegate record; false when neither.
    template <class TTarget, class TValue>
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable) {
        if (!tween) return false;
        if (auto math = Find(tween->ValueType())) {
            tween->SetAccessor(std::move(math), overridable, engine::Box());
            return true;
        }
        ValueMathDelegates<TValue> delegates = GetDelegates<TValue>();
        if (!delegates.IsComplete()) return false;
        tween->SetAccessor(DelegateMath<TTarget, TValue>::Instance(), overridable,
                           engine::Box::FromValue(std::move(delegates)));
        return true;
    }

private:
    static void StoreDelegates(const std::string& typeName, engine::Box record);
    static engine::Box LoadDelegates(const std::string& typeName);
};

} // namespace skarvel
