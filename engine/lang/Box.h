#pragma once
// engine::Box: the managed runtime's `object`. It holds null, an engine object by
// Ref (null once destroyed), a shared plain object, a value (numbers, bool, char,
// string, an enumeration with its type, a value struct) with the runtime's
// unboxing, equality, hashing and text rules.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/lang/EnumInfo.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/NumberText.h"
#include "engine/lang/Type.h"

namespace engine {

class Box;

namespace detail {

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasFormattedToString = requires(const T& v, std::string_view format) {
    { v.ToString(format) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasGetHashCode = requires(const T& v) {
    { v.GetHashCode() } -> std::convertible_to<int32_t>;
};

template <class T>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct SharedTraits : std::false_type {};
template <class T>
struct SharedTraits<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

/// Integer types other than bool and the character types; they box by size and signedness.
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                  !std::is_same_v<T, char32_t>;

template <class I>
using BoxedInteger = std::conditional_t<
    sizeof(I) == 1, std::conditional_t<std::is_signed_v<I>, int8_t, uint8_t>,
    std::conditional_t<sizeof(I) == 2, std::conditional_t<std::is_signed_v<I>, int16_t, uint16_t>,
                       std::conditional_t<sizeof(I) == 4, std::conditional_t<std::is_signed_v<I>, int32_t, uint32_t>,
                                          std::conditional_t<std::is_signed_v<I>, int64_t, uint64_t>>>>;

/// A value struct that boxes implicitly: copyable, with a ToString member, not an engine object.
/// Box itself is ruled out first: asking whether Box is copyable would ask this concept again.
template <class T>
concept BoxableValue = !std::is_same_v<T, Box> && std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                       !std::is_same_v<T, std::string> && !RefTraits<T>::value && !SharedTraits<T>::value &&
                       HasToString<T> && std::is_copy_constructible_v<T>;

/// An enumeration value with its type.
struct EnumValue {
    uint64_t bits;
    std::type_index type;
    IntegerWidth width;
};

/// An engine object and its dynamic type, kept for when the object's memory is gone.
struct EngineObject {
    Ref<Object> ref;
    std::type_index type;
};

/// What a boxed shared object of a given static type can do, with the type erased.
struct PlainOps {
    std::type_index (*dynamicType)(const void* object);
    void (*appendText)(void* object, std::string& out, std::string_view format);
    /// The object as `target` (its exact type, or a base or derived class by dynamic type), or null.
    void* (*cast)(void* object, const std::type_info& target);
    /// The address of the complete object, for identity.
    const void* (*identity)(const void* object);
};

/// The hash a boxed string gives (GetHashCode), for callers that hold the text unboxed.
int32_t TextHash(std::string_view text) noexcept;

/// dynamic_cast with the target type known only at run time.
void* DynamicCast(void* object, const std::type_info& staticType, const std::type_info& target);

template <class T>
struct PlainOpsFor {
    static std::type_index DynamicType(const void* object) {
        if constexpr (std::is_polymorphic_v<T>) return typeid(*static_cast<const T*>(object));
        else return typeid(T);
    }
    static void AppendText(void* object, std::string& out, std::string_view format) {
        T& value = *static_cast<T*>(object);
        if constexpr (requires { value.ToString(format); }) {
            if (!format.empty()) {
                out += value.ToString(format);
                return;
            }
        }
        if constexpr (requires { value.ToString(); }) out += value.ToString();
        else out += Type(DynamicType(object)).FullName();
    }
    static void* Cast(void* object, const std::type_info& target) {
        if (target == typeid(T)) return object;
        if constexpr (std::is_polymorphic_v<T>) return DynamicCast(object, typeid(T), target);
        else return nullptr;
    }
    static const void* Identity(const void* object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(static_cast<const T*>(object));
        else return object;
    }
    static constexpr PlainOps ops{&DynamicType, &AppendText, &Cast, &Identity};
};

struct SharedObject {
    std::shared_ptr<void> object;  // points at the T the ops were made for
    const PlainOps* ops;
};

/// std::equality_comparable looks only at the container: a vector's == exists even when its elements have none.
template <class T>
struct DeepEqualityComparable : std::bool_constant<std::equality_comparable<T>> {};
template <class T, class A>
struct DeepEqualityComparable<std::vector<T, A>> : DeepEqualityComparable<T> {};

/// A boxed value struct; immutable, so boxes share it on copy.
class ValueHolder {
public:
    virtual ~ValueHolder() = default;
    virtual std::type_index TypeIndex() const noexcept = 0;
    virtual const void* Get() const noexcept = 0;
    virtual void AppendText(std::string& out, std::string_view format) const = 0;
    /// Called only with a holder of the same type.
    virtual bool Equals(const ValueHolder& other) const = 0;
    virtual int32_t GetHashCode() const = 0;
};

template <class T>
class ValueOf final : public ValueHolder {
public:
    explicit ValueOf(T value) : value_(std::move(value)) {}
    std::type_index TypeIndex() const noexcept override { return typeid(T); }
    const void* Get() const noexcept override { return &value_; }
    void AppendText(std::string& out, std::string_view format) const override {
        if constexpr (HasFormattedToString<T>) {
            if (!format.empty()) {
                out += value_.ToString(format);
                return;
            }
        }
        if constexpr (HasToString<T>) out += value_.ToString();
        else out += Type::Of<T>().FullName();
    }
    bool Equals(const ValueHolder& other) const override {
        if constexpr (DeepEqualityComparable<T>::value) return value_ == *static_cast<const T*>(other.Get());
        else return this == &other;
    }
    int32_t GetHashCode() const override {
        if constexpr (HasGetHashCode<T>) return static_cast<int32_t>(value_.GetHashCode());
        else if constexpr (requires { std::hash<T>{}(value_); }) return static_cast<int32_t>(std::hash<T>{}(value_));
        else return 0;
    }

private:
    T value_;
};

struct SharedValue {
    std::shared_ptr<const ValueHolder> holder;
    // The holder's type and value, kept beside it so per-step reads make no virtual call.
    const std::type_info* type = nullptr;
    const void* value = nullptr;

    template <class V>
    static SharedValue Of(V value) {
        auto held = std::make_shared<const ValueOf<V>>(std::move(value));
        const void* address = held->Get();
        return SharedValue{std::move(held), &typeid(V), address};
    }
};

} // namespace detail

class Box {
public:
    /// Null.
    Box() noexcept = default;
    Box(std::nullptr_t) noexcept {}

    /// Boolean and Char.
    Box(bool value) noexcept : storage_(std::in_place_type<bool>, value) {}
    Box(char value) noexcept : storage_(std::in_place_type<char>, value) {}
    /// Every integer keeps its width and signedness (SByte ... UInt64).
    template <detail::Integer I>
    Box(I value) noexcept
        : storage_(std::in_place_type<detail::BoxedInteger<I>>, static_cast<detail::BoxedInteger<I>>(value)) {}
    /// Single and Double.
    Box(float value) noexcept : storage_(std::in_place_type<float>, value) {}
    Box(double value) noexcept : storage_(std::in_place_type<double>, value) {}

    /// String; a null pointer or an empty optional boxes as null.
    Box(const char* value) {
        if (value) storage_.emplace<std::string>(value);
    }
    Box(std::string value) noexcept : storage_(std::in_place_type<std::string>, std::move(value)) {}
    Box(std::string_view value) : storage_(std::in_place_type<std::string>, value) {}
    Box(const std::optional<std::string>& value) {
        if (value) storage_.emplace<std::string>(*value);
    }

    /// An enumeration value that remembers its type.
    template <class E>
        requires std::is_enum_v<E>
    Box(E value) noexcept
        : storage_(std::in_place_type<detail::EnumValue>,
                   detail::EnumValue{detail::EnumBits(value), typeid(E), detail::IntegerWidthOf<std::underlying_type_t<E>>()}) {
    }

    /// An engine object; an empty handle boxes as null.
    template <class T>
    Box(const Ref<T>& object) {
        if (object.IsEmpty()) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<Object> base = object;
            Object* held = base.Get();
            storage_.emplace<detail::EngineObject>(base, held ? std::type_index(typeid(*held)) : typeid(T));
        } else if (object.Get()) {
            // An interface handle: reach the engine object through a cross-cast.
            Ref<Object> base = object.template As<Object>();
            storage_.emplace<detail::EngineObject>(base, typeid(*base.Get()));
        }
    }
    /// An engine object by pointer (`this` inside a component), or a C string.
    template <class T>
    Box(T* object) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, char>) {
            if (object) storage_.emplace<std::string>(object);
        } else {
            static_assert(std::is_base_of_v<Object, T>, "box engine objects by pointer, others by shared_ptr or value");
            if (object) *this = Box(Ref<std::remove_cv_t<T>>(const_cast<std::remove_cv_t<T>*>(object)));
        }
    }
    /// A shared plain object (any class, polymorphic or not); engine objects become references.
    template <class T>
    Box(std::shared_ptr<T> object) {
        if (!object) return;
        using Plain = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<Object, Plain>) {
            *this = Box(Ref<Plain>(std::const_pointer_cast<Plain>(object)));
        } else {
            void* raw = const_cast<Plain*>(object.get());
            storage_.emplace<detail::SharedObject>(std::shared_ptr<void>(std::move(object), raw),
                                                   &detail::PlainOpsFor<Plain>::ops);
        }
    }
    /// A value struct with a ToString member (Vector3, Color, ...).
    template <detail::BoxableValue T>
    Box(const T& value) : Box(FromValue(value)) {}

    /// Any copyable value: text via value.ToString() (ToString(format) under a format item's
    /// format), the type's name without one; equality via ==, hash via GetHashCode() or std::hash.
    template <class T>
    static Box FromValue(T value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (!detail::BoxableValue<V> && std::is_constructible_v<Box, V>) {
            return Box(std::move(value));
        } else {
            Box box;
            box.storage_.template emplace<detail::SharedValue>(detail::SharedValue::Of<V>(std::move(value)));
            return box;
        }
    }

    /// True for null and for an engine object that was destroyed (the engine's == null).
    bool IsNull() const noexcept;
    /// The run-time type of what is held; throws NullReferenceError on null.
    Type TypeOf() const;

    /// Exact type for values; for objects, the type or any base or interface of the dynamic type.
    template <class T>
    bool Is() const {
        using U = std::remove_cvref_t<T>;
        if (std::holds_alternative<std::monostate>(storage_)) return false;
        if constexpr (std::is_same_v<U, Box>) return true;
        else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, char> || std::is_floating_point_v<U>)
            return std::holds_alternative<U>(storage_);
        else if constexpr (detail::Integer<U>) return std::holds_alternative<detail::BoxedInteger<U>>(storage_);
        else if constexpr (std::is_same_v<U, std::string>) return std::holds_alternative<std::string>(storage_);
        else if constexpr (std::is_enum_v<U>) {
            auto* e = std::get_if<detail::EnumValue>(&storage_);
            return e && e->type == typeid(U);
        } else if constexpr (detail::RefTraits<U>::value) return Is<typename detail::RefTraits<U>::Element>();
        else if constexpr (detail::SharedTraits<U>::value) return Is<typename detail::SharedTraits<U>::Element>();
        else if constexpr (std::is_class_v<U>) {
            if (auto* o = std::get_if<detail::EngineObject>(&storage_); o && !o->ref.Get()) return o->type == typeid(U);
            return CastTo<U>() != nullptr;
        } else return false;
    }

    /// Unboxes by the runtime's rules: a value as its exact type (an enumeration also as its
    /// underlying type and back), a reference by dynamic type; null gives an empty Ref,
    /// shared_ptr or string and throws NullReferenceError for a value; else InvalidCastError.
    template <class T>
    T As() const {
        using U = std::remove_cvref_t<T>;
        const bool null = std::holds_alternative<std::monostate>(storage_);
        if constexpr (std::is_same_v<U, Box>) {
            return *this;
        } else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, char> || std::is_floating_point_v<U>) {
            if (auto* v = std::get_if<U>(&storage_)) return *v;
        } else if constexpr (detail::Integer<U>) {
            if (auto* v = std::get_if<detail::BoxedInteger<U>>(&storage_)) return static_cast<U>(*v);
            if (auto* e = std::get_if<detail::EnumValue>(&storage_); e && e->width == detail::IntegerWidthOf<U>())
                return static_cast<U>(e->bits);
        } else if constexpr (std::is_same_v<U, std::string>) {
            if (auto* v = std::get_if<std::string>(&storage_)) return *v;
            if (null) return {};
        } else if constexpr (std::is_same_v<U, std::optional<std::string>>) {
            if (auto* v = std::get_if<std::string>(&storage_)) return *v;
            if (null) return std::nullopt;
        } else if constexpr (std::is_enum_v<U>) {
            using Under = std::underlying_type_t<U>;
            if (auto* e = std::get_if<detail::EnumValue>(&storage_); e && e->type == typeid(U))
                return static_cast<U>(static_cast<Under>(e->bits));
            if (auto* v = std::get_if<detail::BoxedInteger<Under>>(&storage_))
                return static_cast<U>(static_cast<Under>(*v));
        } else if constexpr (detail::RefTraits<U>::value) {
            using E = typename detail::RefTraits<U>::Element;
            if (null) return U();
            if (auto* o = std::get_if<detail::EngineObject>(&storage_)) {
                if constexpr (std::is_same_v<E, Object>) return o->ref;
                // Memory gone: nothing left to cast, and any handle would test null anyway.
                if (!o->ref.Get()) return U();
                if (U cast = o->ref.template As<E>(); !cast.IsEmpty()) return cast;
            }
        } else if constexpr (detail::SharedTraits<U>::value) {
            using E = typename detail::SharedTraits<U>::Element;
            if (null) return U();
            if (auto* s = std::get_if<detail::SharedObject>(&storage_)) {
                if (void* cast = CastShared<std::remove_cv_t<E>>(*s)) return U(s->object, static_cast<E*>(cast));
            }
        } else if constexpr (std::is_class_v<U>) {
            if (const U* value = ValuePointer<U>()) return *value;
        }
        if (null) throw NullReferenceError();
        throw InvalidCastError(kInvalidCast);
    }

    /// The held value struct (one boxed with FromValue) of exactly type T, without a copy; null otherwise.
    /// For per-step paths that read a boxed record many times.
    template <class T>
    const T* ValuePointer() const noexcept {
        auto* v = std::get_if<detail::SharedValue>(&storage_);
        return v && *v->type == typeid(T) ? static_cast<const T*>(v->value) : nullptr;
    }

    /// The runtime's text form: null → "", numbers by the rules of engine::Format.
    std::string ToString() const;
    /// Appends the text form under a format item's format ("F2", "X8", ...), as engine::Format does.
    void AppendTo(std::string& out, std::string_view format = {}) const;
    /// Values by type and value, objects by identity; a destroyed engine object equals null.
    bool Equals(const Box& other) const;
    /// The runtime's hash of each built-in type; engine objects give their instance id; null gives 0.
    int32_t GetHashCode() const;

    /// Same as Equals.
    bool operator==(const Box& other) const { return Equals(other); }

private:
    static constexpr const char* kInvalidCast = "Specified cast is not valid.";

    template <class U>
    static void* CastShared(const detail::SharedObject& s) {
        if constexpr (std::is_class_v<U>) return s.ops->cast(s.object.get(), typeid(U));
        else return s.ops->dynamicType(s.object.get()) == typeid(U) ? s.object.get() : nullptr;
    }

    // The held object or value as a U, for class types; null when it is none.
    template <class U>
    const void* CastTo() const {
        if (auto* o = std::get_if<detail::EngineObject>(&storage_)) {
            Object* held = o->ref.Get();
            return held ? dynamic_cast<const U*>(held) : nullptr;
        }
        if (auto* s = std::get_if<detail::SharedObject>(&storage_)) return CastShared<U>(*s);
        return ValuePointer<U>();
    }

    using Storage = std::variant<std::monostate, bool, char, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t,
                                 int64_t, uint64_t, float, double, std::string, detail::EnumValue,
                                 detail::EngineObject, detail::SharedObject, detail::SharedValue>;
    Storage storage_;
};

} // namespace engine

template <>
struct std::hash<engine::Box> {
    size_t operator()(const engine::Box& box) const { return static_cast<size_t>(static_cast<uint32_t>(box.GetHashCode())); }
};
