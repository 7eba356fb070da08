#pragma once
// engine::ValueShape: what a field's C++ type is to the reflection-driven code
// (serialisers, scene loading, instantiation): a scalar, text, an enumeration, an
// inline struct, a shared object, an engine object reference or a list, with
// type-erased access to the value at an address.

#include <cmath>
#include <cstddef>
#include <limits>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflection/BoxConversion.h"
#include "engine/lang/Box.h"

namespace engine {

enum class ShapeKind : uint8_t {
    Boolean,
    Char,
    Integer,
    Single,
    Double,
    String,
    Enum,
    Struct,     ///< a class or struct held inline
    Object,     ///< std::shared_ptr<T>
    Reference,  ///< Ref<T>, an engine object reference
    List,       ///< std::vector<T>
    Box,        ///< engine::Box
    Other,
};

struct ValueShape {
    ShapeKind kind = ShapeKind::Other;
    /// The C++ type of the value.
    std::type_index type = typeid(void);
    /// The pointee of Object and Reference, the element of List, the type itself otherwise.
    std::type_index elementType = typeid(void);
    /// Integer and Enum: size in bytes and signedness of the (underlying) integer.
    uint8_t bytes = 0;
    bool isSigned = false;
    /// The shape of a List's elements.
    const ValueShape* element = nullptr;

    /// The value as a Box; null when the type cannot be copied.
    Box (*get)(const void* value) = nullptr;
    /// Assigns a Box by the reflection rules (ArgumentError when it does not convert).
    void (*set)(void* value, const Box& box) = nullptr;
    /// Assigns a value of the same type; null when the type cannot be copied.
    void (*copy)(void* to, const void* from) = nullptr;
    /// Boolean, Char, Integer and Enum: the value's bits, sign- or zero-extended.
    uint64_t (*getBits)(const void* value) = nullptr;
    /// Boolean, Char, Integer and Enum: stores bits truncated to the width.
    void (*setBits)(void* value, uint64_t bits) = nullptr;
    /// Single and Double.
    double (*getReal)(const void* value) = nullptr;
    void (*setReal)(void* value, double real) = nullptr;
    /// List: element count, element address, resize (new elements default-constructed).
    size_t (*size)(const void* list) = nullptr;
    void* (*at)(const void* list, size_t index) = nullptr;
    void (*resize)(void* list, size_t count) = nullptr;
    /// Object: the pointee or null; emplace creates a default pointee (null when it cannot).
    void* (*target)(const void* pointer) = nullptr;
    void* (*emplace)(void* pointer) = nullptr;
    /// Object of a polymorphic class: the pointee's run-time type (the declared one when null), the
    /// pointee as its most derived object, and adopt, which stores element (inside owner) as the pointee.
    std::type_index (*dynamicType)(const void* pointer) = nullptr;
    const void* (*mostDerived)(const void* pointer) = nullptr;
    void (*adopt)(void* pointer, std::shared_ptr<void> owner, void* element) = nullptr;
    /// Reference: the instance id of the referenced object (0 for none).
    int32_t (*instanceId)(const void* ref) = nullptr;
    /// Reference: whether the reference can hold that object (it is of the referenced class).
    bool (*accepts)(Object& object) = nullptr;

    /// True for Ref<T> and for lists of Ref<T>: references that scene files and copies remap.
    bool IsObjectReference() const noexcept {
        return kind == ShapeKind::Reference || (kind == ShapeKind::List && element->kind == ShapeKind::Reference);
    }
};

template <class T>
const ValueShape& ShapeOf();

namespace detail {

template <class T>
struct VectorTraits : std::false_type {};
template <class T, class A>
struct VectorTraits<std::vector<T, A>> : std::true_type {
    using Element = T;
};
// Its elements have no address.
template <class A>
struct VectorTraits<std::vector<bool, A>> : std::false_type {};

template <class T>
uint64_t BitsOf(const void* value) {
    const T& v = *static_cast<const T*>(value);
    if constexpr (std::is_enum_v<T>) return EnumBits(v);
    else if constexpr (std::is_signed_v<T>) return static_cast<uint64_t>(static_cast<int64_t>(v));
    else return static_cast<uint64_t>(v);
}

template <class T>
void SetBitsOf(void* value, uint64_t bits) {
    if constexpr (std::is_enum_v<T>)
        *static_cast<T*>(value) = static_cast<T>(static_cast<std::underlying_type_t<T>>(bits));
    else if constexpr (std::is_same_v<T, bool>) *static_cast<T*>(value) = bits != 0;
    else *static_cast<T*>(value) = static_cast<T>(bits);
}

template <class T>
ValueShape MakeShape() {
    ValueShape shape;
    shape.type = typeid(T);
    shape.elementType = typeid(T);
    if constexpr (std::is_copy_constructible_v<T>)
        shape.get = [](const void* value) { return BoxOf(*static_cast<const T*>(value)); };
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
        shape.set = [](void* value, const Box& box) { *static_cast<T*>(value) = UnboxAs<T>(box); };
        shape.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    }

    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> || Integer<T> || std::is_enum_v<T>) {
        shape.kind = std::is_same_v<T, bool>   ? ShapeKind::Boolean
                     : std::is_same_v<T, char> ? ShapeKind::Char
                     : std::is_enum_v<T>       ? ShapeKind::Enum
                                               : ShapeKind::Integer;
        using Bits = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        shape.bytes = sizeof(Bits);
        shape.isSigned = std::is_signed_v<Bits> && !std::is_same_v<T, char>;
        shape.getBits = &BitsOf<T>;
        shape.setBits = &SetBitsOf<T>;
    } else if constexpr (std::is_floating_point_v<T>) {
        shape.kind = std::is_same_v<T, float> ? ShapeKind::Single : ShapeKind::Double;
        shape.getReal = [](const void* value) { return static_cast<double>(*static_cast<const T*>(value)); };
        shape.setReal = [](void* value, double real) {
            // Out of float range the cast is undefined: saturate to infinity as the hardware does.
            if (std::is_same_v<T, float> && std::fabs(real) > std::numeric_limits<float>::max())
                real = std::signbit(real) ? -HUGE_VAL : HUGE_VAL;
            *static_cast<T*>(value) = static_cast<T>(real);
        };
    } else if constexpr (std::is_same_v<T, std::string>) {
        shape.kind = ShapeKind::String;
    } else if constexpr (std::is_same_v<T, Box>) {
        shape.kind = ShapeKind::Box;
    } else if constexpr (RefTraits<T>::value) {
        shape.kind = ShapeKind::Reference;
        shape.elementType = typeid(typename RefTraits<T>::Element);
        shape.instanceId = [](const void* ref) { return static_cast<const T*>(ref)->InstanceId(); };
        shape.accepts = [](Object& object) {
            using E = std::remove_cv_t<typename RefTraits<T>::Element>;
            if constexpr (std::is_same_v<E, Object>) return true;
            else return dynamic_cast<E*>(&object) != nullptr;
        };
    } else if constexpr (SharedTraits<T>::value) {
        using E = typename SharedTraits<T>::Element;
        shape.kind = ShapeKind::Object;
        shape.elementType = typeid(E);
        shape.target = [](const void* pointer) -> void* {
            return const_cast<std::remove_cv_t<E>*>(static_cast<const T*>(pointer)->get());
        };
        if constexpr (std::is_default_constructible_v<E> && !std::is_abstract_v<E>)
            shape.emplace = [](void* pointer) -> void* {
                auto& held = *static_cast<T*>(pointer);
                held = std::make_shared<E>();
                return const_cast<std::remove_cv_t<E>*>(held.get());
            };
        if constexpr (std::is_polymorphic_v<E>) {
            shape.dynamicType = [](const void* pointer) -> std::type_index {
                const E* held = static_cast<const T*>(pointer)->get();
                return held ? std::type_index(typeid(*held)) : std::type_index(typeid(E));
            };
            shape.mostDerived = [](const void* pointer) -> const void* {
                const E* held = static_cast<const T*>(pointer)->get();
                return held ? dynamic_cast<const void*>(held) : nullptr;
            };
            shape.adopt = [](void* pointer, std::shared_ptr<void> owner, void* element) {
                *static_cast<T*>(pointer) = std::shared_ptr<E>(std::move(owner), static_cast<E*>(element));
            };
        }
    } else if constexpr (VectorTraits<T>::value) {
        using E = typename VectorTraits<T>::Element;
        shape.kind = ShapeKind::List;
        shape.elementType = typeid(E);
        shape.element = &ShapeOf<E>();
        shape.size = [](const void* list) { return static_cast<const T*>(list)->size(); };
        shape.at = [](const void* list, size_t index) -> void* {
            return const_cast<E*>(&(*static_cast<const T*>(list))[index]);
        };
        if constexpr (std::is_default_constructible_v<E>)
            shape.resize = [](void* list, size_t count) { static_cast<T*>(list)->resize(count); };
    } else if constexpr (std::is_class_v<T>) {
        shape.kind = ShapeKind::Struct;
    }
    return shape;
}

} // namespace detail

/// The shape of T, made once.
template <class T>
const ValueShape& ShapeOf() {
    static const ValueShape shape = detail::MakeShape<T>();
    return shape;
}

} // namespace engine
