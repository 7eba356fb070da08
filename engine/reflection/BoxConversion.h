#pragma once
// Conversions between Box and a C++ type by the runtime's reflection rules: a
// value of the exact type, a number of a type that widens to the target, null for
// a reference (and the default for a value), an object whose dynamic type is
// assignable to the target.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Type.h"

namespace engine {

namespace detail {

/// The numeric types a Box holds, widened in the runtime's implicit conversions.
template <class T>
concept BoxNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class T>
constexpr bool IsReferenceLike = std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>> ||
                                 std::is_same_v<T, Box> || RefTraits<T>::value || SharedTraits<T>::value;

// Range of a source type, with char as the runtime's unsigned 16-bit Char.
template <class S>
constexpr bool SourceSigned() {
    return !std::is_same_v<S, char> && std::is_signed_v<S>;
}
template <class S>
constexpr size_t SourceSize() {
    return std::is_same_v<S, char> ? 2 : sizeof(S);
}

/// S converts implicitly to T without loss of range (integers), or to a floating type.
template <class S, class T>
constexpr bool Widens() {
    if constexpr (std::is_same_v<S, T>) return true;
    else if constexpr (std::is_same_v<T, char>) return false;
    else if constexpr (std::is_floating_point_v<S>) return std::is_same_v<S, float> && std::is_same_v<T, double>;
    else if constexpr (std::is_floating_point_v<T>) return true;
    else if constexpr (SourceSigned<S>()) return std::is_signed_v<T> && sizeof(T) >= SourceSize<S>();
    else if constexpr (std::is_signed_v<T>) return sizeof(T) > SourceSize<S>();
    else return sizeof(T) >= SourceSize<S>();
}

// Tries one source type; 2 for an exact match, 1 for a widening, 0 for none.
template <class T, class S>
int TryNumber(const Box& box, T* out) {
    if constexpr (!Widens<S, T>()) {
        return 0;
    } else {
        if (!box.Is<S>()) return 0;
        if (out) *out = static_cast<T>(box.As<S>());
        return std::is_same_v<S, T> ? 2 : 1;
    }
}

template <class T, class... S>
int MatchNumberFrom(const Box& box, T* out) {
    int match = 0;
    ((match = match ? match : TryNumber<T, S>(box, out)), ...);
    return match;
}

template <class T>
int MatchNumberAny(const Box& box, T* out) {
    return MatchNumberFrom<T, char, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float,
                           double>(box, out);
}

/// How well a box matches T: 2 exactly, 1 by widening or assignability, 0 not at all.
template <class T>
int Match(const Box& box) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Box>) return 2;
    else if (box.IsNull()) {
        // A destroyed engine object still converts to an (empty) handle.
        if constexpr (IsReferenceLike<U>) return 1;
        else return std::is_default_constructible_v<U> ? 1 : 0;
    } else if constexpr (std::is_same_v<U, std::optional<std::string>>) return box.Is<std::string>() ? 2 : 0;
    else if constexpr (BoxNumber<U> && !std::is_enum_v<U>) return MatchNumberAny<U>(box, nullptr);
    else if constexpr (std::is_enum_v<U>) {
        if (box.Is<U>()) return 2;
        return box.Is<std::underlying_type_t<U>>() ? 1 : 0;
    } else if constexpr (RefTraits<U>::value || SharedTraits<U>::value) {
        if (!box.Is<U>()) return 0;
        return box.TypeOf() == Type::Of<typename std::pointer_traits<U>::element_type>() ? 2 : 1;
    } else return box.Is<U>() ? 2 : 0;
}

} // namespace detail

/// Whether UnboxAs<T> accepts the box.
template <class T>
bool CanUnboxAs(const Box& box) {
    return detail::Match<T>(box) > 0;
}

/// The box as a T by the runtime's reflection rules; ArgumentError when it does not convert.
template <class T>
std::remove_cvref_t<T> UnboxAs(const Box& box) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Box>) {
        return box;
    } else {
        if (detail::Match<U>(box) == 0)
            throw ArgumentError("Object of type '" + (box.IsNull() ? std::string("null") : box.TypeOf().FullName()) +
                                "' cannot be converted to type '" + Type::Of<U>().FullName() + "'.");
        if (box.IsNull()) {
            if constexpr (detail::RefTraits<U>::value) return U();
            else if constexpr (std::is_default_constructible_v<U>) return U{};
        }
        if constexpr (detail::BoxNumber<U> && !std::is_enum_v<U>) {
            U value{};
            detail::MatchNumberAny<U>(box, &value);
            return value;
        } else {
            return box.As<U>();
        }
    }
}

/// A value as a Box: the Box's own forms where it has one, else a shared copy.
template <class T>
Box BoxOf(const T& value) {
    if constexpr (std::is_constructible_v<Box, const T&>) return Box(value);
    else if constexpr (std::is_copy_constructible_v<T>) return Box::FromValue(value);
    else throw NotSupportedError("A value of type '" + Type::Of<T>().FullName() + "' cannot be boxed.");
}

} // namespace engine
