#pragma once
// engine::JsonUtility: the engine's JSON form of an object's stored fields
// (registered fields that are public or marked SerializeField): numbers, bools,
// strings, enumerations as numbers, nested structs and shared objects inline,
// lists as arrays, engine object references as {"instanceID": n}. Unknown members
// are ignored and missing ones keep their value.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Box.h"

namespace engine {

class JsonUtility {
public:
    /// The stored fields of an object as JSON (4-space indents when pretty); "" for null.
    /// ArgumentError when its type is not registered.
    static std::string ToJson(const Box& obj, bool prettyPrint = false);
    /// A new instance of a registered class or struct, read from JSON; ArgumentError on malformed JSON.
    static Box FromJson(std::string_view json, const TypeInfo& type);
    /// Reads JSON into an existing shared or engine object; ArgumentError on malformed JSON.
    static void FromJsonOverwrite(std::string_view json, const Box& objectToOverwrite);

    /// Typed forms: T is a registered struct, or std::shared_ptr<C> of a registered class.
    template <class T>
    static T FromJson(std::string_view json) {
        if constexpr (detail::SharedTraits<T>::value) {
            using C = typename detail::SharedTraits<T>::Element;
            auto instance = std::make_shared<C>();
            Overwrite(json, TypeInfo::Of<C>(), instance.get());
            return instance;
        } else {
            T value{};
            Overwrite(json, TypeInfo::Of<T>(), &value);
            return value;
        }
    }
    /// Reads JSON into a value (a registered struct) in place.
    template <class T>
    static void FromJsonOverwrite(std::string_view json, T& value) {
        Overwrite(json, TypeInfo::Of<T>(), &value);
    }
    /// Writes a value of a registered type as JSON.
    template <class T>
    static std::string ToJson(const T& value, bool prettyPrint = false)
        requires(!std::is_same_v<T, Box> && !std::is_constructible_v<Box, const T&>)
    {
        return Write(TypeInfo::Of<T>(), &value, prettyPrint);
    }

    /// Finds a live engine object by instance id when reading references (set by the runtime).
    using ObjectResolver = Ref<Object> (*)(int32_t instanceId);
    static void SetObjectResolver(ObjectResolver resolver);

private:
    static void Overwrite(std::string_view json, const TypeInfo& type, void* instance);
    static std::string Write(const TypeInfo& type, const void* instance, bool prettyPrint);
};

} // namespace engine
