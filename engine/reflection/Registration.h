#pragma once
// engine::Registration: how engine and game types register their run-time type,
// next to their definition, inside an ENGINE_REGISTRATION block of their own .cpp:
//
//   ENGINE_REGISTRATION {
//       engine::Registration::Class<FloatRange>("skarvel.FloatRange")
//           .Field("Min", &FloatRange::Min)
//           .Method("Contains", &FloatRange::Contains)
//           .Constructor<float, float>();
//   }
//
// Full names are the C++ namespace and class name joined by dots, with a '+' before a
// nested type: "engine.Camera", "skarvel.CollisionGroup", "skarvel.Gadget+Part"; types
// of the tests use "tests.". Scene and prefab files, text forms and lookups all use them.
// Each registration records its source file (TypeInfo::SourceFile), by which a library
// folder's tests pick that folder's types.
//
// This one registration is what everything reads: TypeInfo (names, bases, fields,
// methods and message receivers, constructors, factory, attributes), scene and prefab
// files and Instantiate (the stored fields of component classes), the runtime's type
// names (so a boxed value prints its full name), the enumeration name table, and RTTR's
// own registry. A class whose non-public fields are registered declares
// ENGINE_REGISTRATION_FRIEND.

#include <rttr/registration>
// The library's own block has one fixed name per translation unit, which a unity batch repeats.
#undef RTTR_REGISTRATION
#define RTTR_REGISTRATION static_assert(false, "register inside ENGINE_REGISTRATION { ... }");

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <source_location>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "engine/reflection/RegistrationBlock.h"
#include "engine/reflection/BoxConversion.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/ValueShape.h"
#include "engine/lang/EnumInfo.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/ISerializationCallbackReceiver.h"

namespace engine {

/// How a field or property is registered.
struct FieldOptions {
    /// False for a non-public member (stored only when it carries SerializeField).
    bool isPublic = true;
    /// The member's attributes (SerializeField, NonSerialized, injection and inspector hints, ...).
    AttributeList attributes = {};
};

namespace detail {

template <class F>
struct FunctionTraits;
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Arguments = std::tuple<A...>;
    static constexpr bool isMember = false;
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> {
    using Result = R;
    using Class = C;
    using Arguments = std::tuple<A...>;
    static constexpr bool isMember = true;
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)> {};

// A handle parameter ranks as the type it holds, so Ref<MonoBehaviour> is more specific than Ref<Component>.
template <class T>
struct HeldTypeOf {
    using type = T;
};
template <class T>
struct HeldTypeOf<Ref<T>> {
    using type = T;
};
template <class T>
struct HeldTypeOf<std::shared_ptr<T>> {
    using type = T;
};
template <class T>
using HeldType = typename HeldTypeOf<T>::type;

template <class Tuple>
struct ArgumentList;
template <class... A>
struct ArgumentList<std::tuple<A...>> {
    using Values = std::tuple<std::remove_cvref_t<A>...>;

    static std::vector<Type> Types() { return {Type::Of<std::remove_cvref_t<A>>()...}; }
    static std::vector<Type> RankTypes() { return {Type::Of<HeldType<std::remove_cvref_t<A>>>()...}; }

    /// 1 plus the fit of each argument, or 0 when one does not convert.
    static int Match(std::span<const Box> arguments) {
        return MatchAt(arguments, std::index_sequence_for<A...>{});
    }
    template <size_t... I>
    static int MatchAt(std::span<const Box> arguments, std::index_sequence<I...>) {
        (void)arguments;
        int score = 1;
        ((score = score == 0 ? 0 : (detail::Match<A>(arguments[I]) == 0 ? 0 : score + detail::Match<A>(arguments[I]))),
         ...);
        return score;
    }

    /// The arguments converted to the parameters' own types.
    static Values Unbox(std::span<const Box> arguments) { return UnboxAt(arguments, std::index_sequence_for<A...>{}); }
    template <size_t... I>
    static Values UnboxAt(std::span<const Box> arguments, std::index_sequence<I...>) {
        (void)arguments;
        return Values(UnboxAs<A>(arguments[I])...);
    }
};

template <class R, class Call>
Box BoxResult(Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return Box();
    } else if constexpr (std::is_same_v<std::remove_cvref_t<R>, Routine>) {
        // A routine is handed back as an enumerator, for the caller to start (messages do).
        return Box(std::static_pointer_cast<IEnumerator>(std::make_shared<Routine>(call())));
    } else {
        return BoxOf<std::remove_cvref_t<R>>(call());
    }
}

template <class T>
std::string NameOfType() {
    return Type::Of<T>().FullName();
}

/// A registration's file from the repository's root: this header's own path tells where the root is,
/// or the root the build names (a unity batch names its sources by absolute path while a compiler
/// cache may have made the header's path relative); a path relative to the build folder loses its
/// leading "../".
inline std::string SourceFileOf(const std::source_location& where) {
    constexpr std::string_view self = "engine/reflection/Registration.h";
    const std::string_view header = std::source_location::current().file_name();
    std::string_view file = where.file_name();
    if (header.size() >= self.size() && header.substr(header.size() - self.size()) == self) {
        const std::string_view root = header.substr(0, header.size() - self.size());
        if (!root.empty() && file.substr(0, root.size()) == root) return std::string(file.substr(root.size()));
    }
#ifdef SKARVEL_SOURCE_ROOT
    constexpr std::string_view sourceRoot = SKARVEL_SOURCE_ROOT;
    if (file.starts_with(sourceRoot)) return std::string(file.substr(sourceRoot.size()));
#endif
    while (file.starts_with("../") || file.starts_with("./")) file.remove_prefix(file.starts_with("./") ? 2 : 3);
    return std::string(file);
}

} // namespace detail

/// The builder a registration chains on; everything lands when the statement ends.
template <class T>
class ClassRegistration {
public:
    ClassRegistration(std::string fullName, TypeKind kind, const std::source_location& where)
        : info_(TypeInfo::Register(typeid(T), std::move(fullName), kind)) {
        info_.sourceFile_ = detail::SourceFileOf(where);
        Type::RegisterName(typeid(T), info_.name_, info_.fullName_);
        info_.isEngineObject_ = std::is_base_of_v<Object, T>;
        InstallInstanceOps(kind);
        rttr::registration::class_<T> named{Rttr()};
        if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T> &&
                      !std::is_same_v<T, ISerializationCallbackReceiver>)
            Base<ISerializationCallbackReceiver>();
        // Component classes get the runtime's record (callbacks, factory) with their type, so
        // scene files can create them by name before any AddComponent.
        if constexpr (std::is_base_of_v<Component, T>) ComponentInfo::Of<T>();
    }
    ~ClassRegistration() {
        rttr::registration::class_<T>{Rttr()}(rttr::metadata(TypeInfo::kRttrKey, static_cast<const TypeInfo*>(&info_)),
                                              rttr::metadata("engine.attributes", info_.attributes_));
    }
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

    /// A base class or interface of T (register each one, so lookups by any base find T).
    template <class B>
    ClassRegistration& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base of the registered type");
        for (const auto& link : info_.bases_)
            if (link.type == typeid(B)) return *this;
        info_.bases_.push_back({typeid(B), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

    /// A data field, in declaration order.
    template <class C, class M>
    ClassRegistration& Field(std::string name, M C::*member, FieldOptions options = {}) {
        static_assert(std::is_base_of_v<C, T>, "not a field of the registered type");
        FieldDefinition def;
        def.name = std::move(name);
        def.shape = &ShapeOf<std::remove_cv_t<M>>();
        def.isPublic = options.isPublic;
        def.attributes = std::move(options.attributes);
        def.address = [member](void* p) -> void* {
            return const_cast<std::remove_cv_t<M>*>(&(static_cast<T*>(p)->*member));
        };
        if constexpr (std::is_copy_constructible_v<M>)
            def.get = [member](const void* p) { return BoxOf(static_cast<const T*>(p)->*member); };
        if constexpr (!std::is_const_v<M> && std::is_copy_constructible_v<M> && std::is_copy_assignable_v<M>)
            def.set = [member](void* p, const Box& value) { static_cast<T*>(p)->*member = UnboxAs<M>(value); };
        const FieldInfo& field = *info_.fields_.emplace_back(std::make_unique<FieldInfo>(info_, std::move(def)));
        if constexpr (std::is_same_v<C, T> && !std::is_const_v<M>) {
            auto rttrName = Rttr(field.Name());
            if (field.IsPublic())
                rttr::registration::class_<T>{Rttr()}.property(rttrName, member, rttr::registration::public_access)(
                    rttr::policy::prop::bind_as_ptr, rttr::metadata("engine.attributes", field.Attributes()));
            else
                rttr::registration::class_<T>{Rttr()}.property(rttrName, member, rttr::registration::private_access)(
                    rttr::policy::prop::bind_as_ptr, rttr::metadata("engine.attributes", field.Attributes()));
        }
        return *this;
    }

    /// A property from a getter and an optional setter (member functions of T).
    template <class G, class S = std::nullptr_t>
    ClassRegistration& Property(std::string name, G getter, S setter = nullptr, FieldOptions options = {}) {
        using R = std::remove_cvref_t<typename detail::FunctionTraits<G>::Result>;
        FieldDefinition def;
        def.name = std::move(name);
        def.shape = &ShapeOf<R>();
        def.isProperty = true;
        def.isPublic = options.isPublic;
        def.attributes = std::move(options.attributes);
        def.get = [getter](const void* p) { return BoxOf<R>((static_cast<const T*>(p)->*getter)()); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            using V = std::tuple_element_t<0, typename detail::FunctionTraits<S>::Arguments>;
            def.set = [setter](void* p, const Box& value) { (static_cast<T*>(p)->*setter)(UnboxAs<V>(value)); };
        }
        const FieldInfo& property = *info_.properties_.emplace_back(std::make_unique<FieldInfo>(info_, std::move(def)));
        if constexpr (SameAccessorTypes<G, S>())
            rttr::registration::class_<T>{Rttr()}.property(Rttr(property.Name()), getter, setter)(rttr::metadata("engine.attributes", property.Attributes()));
        else  // RTTR wants getter and setter of one type; ours convert through Box anyway
            rttr::registration::class_<T>{Rttr()}.property_readonly(Rttr(property.Name()), getter)(rttr::metadata("engine.attributes", property.Attributes()));
        return *this;
    }

    /// A property that scene files and copies store, as the engine's own components keep theirs.
    template <class G, class S>
    ClassRegistration& StoredProperty(std::string name, G getter, S setter) {
        return Property(std::move(name), getter, setter, {.attributes = {{std::string(attributes::SerializeField)}}});
    }

    /// A method: a member function of T, or a plain function pointer for a static method
    /// (operators by the runtime's names: op_Addition, op_Subtraction, op_Multiply, ...).
    template <class F>
    ClassRegistration& Method(std::string name, F function, AttributeList attributes = {}) {
        using Traits = detail::FunctionTraits<F>;
        using Arguments = detail::ArgumentList<typename Traits::Arguments>;
        using R = typename Traits::Result;
        MethodDefinition def;
        def.name = std::move(name);
        def.isStatic = !Traits::isMember;
        def.returnType = Type::Of<std::remove_cvref_t<R>>();
        def.parameterTypes = Arguments::Types();
        def.rankTypes = Arguments::RankTypes();
        def.attributes = std::move(attributes);
        def.match = &Arguments::Match;
        def.invoke = [function](void* instance, std::span<const Box> arguments) {
            auto values = Arguments::Unbox(arguments);
            return detail::BoxResult<R>([&]() -> decltype(auto) {
                return std::apply(
                    [&](auto&... args) -> decltype(auto) {
                        if constexpr (Traits::isMember) return (static_cast<T*>(instance)->*function)(args...);
                        else return function(args...);
                    },
                    values);
            });
        };
        const MethodInfo& method = *info_.methods_.emplace_back(std::make_unique<MethodInfo>(info_, std::move(def)));
        // RTTR holds results in its variant, which copies them; routines are reached through TypeInfo only.
        if constexpr (std::is_void_v<R> || std::is_copy_constructible_v<std::remove_cvref_t<R>>)
            rttr::registration::class_<T>{Rttr()}.method(Rttr(method.Name()), function)(
                rttr::metadata("engine.attributes", method.Attributes()));
        return *this;
    }

    /// A constructor with these parameter types.
    template <class... A>
    ClassRegistration& Constructor() {
        static_assert(std::is_constructible_v<T, A...>, "no such constructor");
        using Arguments = detail::ArgumentList<std::tuple<A...>>;
        MethodDefinition def;
        def.name = ".ctor";
        def.isStatic = true;
        def.returnType = Type::Of<T>();
        def.parameterTypes = Arguments::Types();
        def.rankTypes = Arguments::RankTypes();
        def.match = &Arguments::Match;
        const bool isStruct = info_.kind_ == TypeKind::Struct;
        if constexpr (std::is_base_of_v<Object, T>) {
            // Engine objects are created by the runtime; TypeInfo never gets here.
            def.invoke = [](void*, std::span<const Box>) { return Box(); };
        } else if constexpr (std::is_copy_constructible_v<T>) {
            def.invoke = [isStruct](void*, std::span<const Box> arguments) {
                return std::apply(
                    [isStruct](auto&&... args) {
                        return isStruct ? Box::FromValue(T(args...)) : Box(std::make_shared<T>(args...));
                    },
                    Arguments::Unbox(arguments));
            };
        } else {
            def.invoke = [](void*, std::span<const Box> arguments) {
                return std::apply([](auto&&... args) { return Box(std::make_shared<T>(args...)); },
                                  Arguments::Unbox(arguments));
            };
        }
        info_.constructors_.push_back(std::make_unique<ConstructorInfo>(info_, std::move(def)));
        if constexpr (std::is_copy_constructible_v<T>)
            if (isStruct) {
                rttr::registration::class_<T>{Rttr()}.template constructor<A...>()(rttr::policy::ctor::as_object);
                return *this;
            }
        rttr::registration::class_<T>{Rttr()}.template constructor<A...>()(rttr::policy::ctor::as_std_shared_ptr);
        return *this;
    }

    /// An attribute of the type.
    ClassRegistration& Attribute(std::string name, Box value = true) {
        info_.attributes_.push_back({std::move(name), std::move(value)});
        return *this;
    }

private:
    template <class G, class S>
    static constexpr bool SameAccessorTypes() {
        if constexpr (std::is_same_v<S, std::nullptr_t>) return false;
        else
            return std::is_same_v<typename detail::FunctionTraits<G>::Result,
                                  std::tuple_element_t<0, typename detail::FunctionTraits<S>::Arguments>>;
    }
    rttr::string_view Rttr() const { return Rttr(info_.fullName_); }
    // RTTR keeps views of the names: they live in the TypeInfo records, which live forever.
    static rttr::string_view Rttr(const std::string& text) { return rttr::string_view(text.data(), text.size()); }

    void InstallInstanceOps(TypeKind kind) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info_.factory_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
            if constexpr (std::is_base_of_v<Object, T>)
                info_.asObject_ = [](const std::shared_ptr<void>& p) {
                    return std::static_pointer_cast<Object>(std::static_pointer_cast<T>(p));
                };
        }
        if (kind == TypeKind::Struct) {
            if constexpr (std::is_copy_constructible_v<T>) {
                info_.boxInstance_ = [](const std::shared_ptr<void>& p) {
                    return Box::FromValue(*std::static_pointer_cast<T>(p));
                };
                info_.instancePointer_ = [](const Box& box, bool forWrite) -> std::shared_ptr<void> {
                    if (!box.Is<T>()) throw ArgumentError(Mismatch(box));
                    if (forWrite)
                        throw NotSupportedError("A boxed " + detail::NameOfType<T>() +
                                                " is a copy and cannot be changed; change the value itself.");
                    return std::make_shared<T>(box.As<T>());
                };
            }
            return;
        }
        info_.boxInstance_ = [](const std::shared_ptr<void>& p) { return Box(std::static_pointer_cast<T>(p)); };
        info_.instancePointer_ = [](const Box& box, bool) -> std::shared_ptr<void> {
            try {
                if (box.Is<Object>()) {
                    Ref<T> ref = box.As<Ref<T>>();
                    std::shared_ptr<Object> hold = ref.Lock();
                    if (!hold) throw NullReferenceError("The object was destroyed.");
                    return std::shared_ptr<void>(hold, ref.Get());
                }
                return std::static_pointer_cast<void>(box.As<std::shared_ptr<T>>());
            } catch (const InvalidCastError&) {
                throw ArgumentError(Mismatch(box));
            }
        };
    }

    static std::string Mismatch(const Box& box) {
        return "Object of type '" + box.TypeOf().FullName() + "' does not match target type '" +
               detail::NameOfType<T>() + "'.";
    }

    TypeInfo& info_;
};

class Registration {
public:
    /// A reference type: a plain class held by std::shared_ptr, or an engine object.
    template <class T>
    static ClassRegistration<T> Class(std::string fullName,
                                      std::source_location where = std::source_location::current()) {
        return ClassRegistration<T>(std::move(fullName), TypeKind::Class, where);
    }
    /// A value type, copied in and out of boxes.
    template <class T>
    static ClassRegistration<T> Struct(std::string fullName,
                                       std::source_location where = std::source_location::current()) {
        return ClassRegistration<T>(std::move(fullName), TypeKind::Struct, where);
    }
    /// An interface: a base that is never created itself.
    template <class T>
    static ClassRegistration<T> Interface(std::string fullName,
                                          std::source_location where = std::source_location::current()) {
        return ClassRegistration<T>(std::move(fullName), TypeKind::Interface, where);
    }

    /// An enumeration with its names and values; isFlags for a flag enumeration (names joined "A, B").
    template <class E>
        requires std::is_enum_v<E>
    static void Enum(std::string fullName, std::initializer_list<std::pair<E, const char*>> values,
                     bool isFlags = false, std::source_location where = std::source_location::current()) {
        using U = std::underlying_type_t<E>;
        TypeInfo& info = TypeInfo::Register(typeid(E), std::move(fullName), TypeKind::Enum);
        info.sourceFile_ = detail::SourceFileOf(where);
        Type::RegisterName(typeid(E), info.name_, info.fullName_);
        std::vector<EnumInfo::Member> members;
        for (const auto& [value, name] : values) members.push_back({name, detail::EnumBits(value)});
        EnumInfo::Register(EnumInfo(std::type_index(typeid(E)), detail::IntegerWidthOf<U>(), isFlags, std::move(members)));
        for (const auto& [value, name] : values) info.enumEntries_.push_back({detail::EnumBits(value), name});
        // The runtime lists an enumeration's values by their unsigned magnitude.
        std::stable_sort(info.enumEntries_.begin(), info.enumEntries_.end(),
                         [](const auto& a, const auto& b) { return a.bits < b.bits; });
        info.enumValue_ = [](uint64_t bits) { return Box(static_cast<E>(static_cast<U>(bits))); };
        rttr::registration::enumeration<E>(rttr::string_view(info.fullName_.data(), info.fullName_.size()))(
            rttr::metadata(TypeInfo::kRttrKey, static_cast<const TypeInfo*>(&info)));
    }
};

} // namespace engine
