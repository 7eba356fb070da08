#pragma once
// How the library's helpers take their arguments: a sequence, collection or callable
// may come by reference or through a (possibly null) pointer or shared_ptr, and the
// helper decides when a null one is an error.

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>

#include "engine/lang/Delegate.h"

namespace skarvel::detail {

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

/// True for raw, shared and unique pointers: arguments that may be absent.
template <class T>
concept Nullable = std::is_pointer_v<std::remove_cvref_t<T>> || IsSmartPointer<std::remove_cvref_t<T>>::value;

/// The object an argument stands for, or null when a pointer argument is absent.
template <class T>
auto* PointerTo(T&& argument) noexcept {
    if constexpr (Nullable<T>) return argument ? &*argument : nullptr;
    else return &argument;
}

template <class F>
struct IsNullableCallable : std::false_type {};
template <class Sig>
struct IsNullableCallable<std::function<Sig>> : std::true_type {};
template <class Sig>
struct IsNullableCallable<engine::Delegate<Sig>> : std::true_type {};

/// Whether a callable argument is absent (an empty std::function, a null delegate or pointer).
template <class F>
bool IsAbsent(const F& function) noexcept {
    if constexpr (IsNullableCallable<F>::value || std::is_pointer_v<F>) return !function;
    else return false;
}

/// Arrays and lists reached by position: a size (or Count) and an indexer.
template <class C>
concept Indexable = requires(C& items) { items[0]; } && (requires(C& items) { std::size(items); } ||
                                                          requires(C& items) { items.Count(); });

/// The number of elements of an array or list.
template <class C>
int32_t CountOf(const C& items) {
    if constexpr (requires { items.Count(); }) return static_cast<int32_t>(items.Count());
    else return static_cast<int32_t>(std::size(items));
}

} // namespace skarvel::detail
