#pragma once
// Types and their members named by text at run time: find a registered type by its full
// name, walk nested type names, set a member or call a one-argument method by name, parse
// an enumeration value, and read, invoke and bind to delegates by name. Only registered
// game and engine types are reachable; lookups that find nothing give false or null.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/MemberInfo.h"
#include "core/reflection/ReflectedDelegate.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

class TypeAccess {
public:
    /// The member search of every lookup here: instance and static, public and non-public.
    static constexpr int32_t MemberFlags = 4 | 8 | 16 | 32;

    /// The registered type of exactly that full name (case-sensitive); null for an empty name or none.
    static const engine::TypeInfo* FindType(std::string_view typeName);
    /// FindType, then each nested type name in turn; null as soon as a step finds nothing.
    static const engine::TypeInfo* FindNestedType(std::string_view typeName, std::span<const std::string> nestedNames);
    /// The nested-type walk from a given type.
    static const engine::TypeInfo* FindNestedType(const engine::TypeInfo* type, std::span<const std::string> nestedNames);

    /// Calls the method of that name (null target for a static one); false when it is missing or fails.
    static bool Invoke(std::string_view typeName, std::string_view methodName, const engine::Box& target,
                       std::span<const engine::Box> arguments = {});
    static bool Invoke(const engine::TypeInfo* type, std::string_view methodName, const engine::Box& target,
                       std::span<const engine::Box> arguments = {});

    /// Sets the only member of that name (a field, a writable property, or calls a one-parameter method).
    static bool SetValue(std::string_view typeName, std::string_view memberName, const engine::Box& target,
                         const engine::Box& value);
    static bool SetValue(const engine::TypeInfo* type, std::string_view memberName, const engine::Box& target,
                         const engine::Box& value);

    /// The enumeration value the text names (case-sensitive, names, flag lists or numbers), or null.
    static engine::Box ParseEnum(std::string_view typeName, std::string_view text);
    static engine::Box ParseEnum(const engine::TypeInfo* type, std::string_view text);

    /// Calls the method of that name and casts its result to T; false (result zero) when it is missing or fails.
    /// An overloaded name is the caller's error (AmbiguousMatchError).
    template <class T>
    static bool TryInvoke(const engine::TypeInfo* type, std::string_view methodName, const engine::Box& target,
                          T& result, std::span<const engine::Box> arguments = {}) {
        result = T{};
        const engine::MethodInfo* method = Checked(type).GetMethod(methodName);
        if (!method) return false;
        try {
            T value = reflection::CastTo<T>(method->Invoke(target, arguments));
            result = std::move(value);
            return true;
        } catch (...) {
            return false;
        }
    }
    template <class T>
    static bool TryInvoke(std::string_view typeName, std::string_view methodName, const engine::Box& target,
                          T& result, std::span<const engine::Box> arguments = {}) {
        result = T{};
        const engine::TypeInfo* type = FindType(typeName);
        return type && TryInvoke(type, methodName, target, result, arguments);
    }

    /// Reads the only member of that name (a field, a readable property, a parameterless method) as T.
    template <class T>
    static bool TryGetValue(const engine::TypeInfo* type, std::string_view memberName, const engine::Box& target,
                            T& value) {
        value = T{};
        auto members = MemberInfo::Find(Checked(type), memberName);
        if (members.size() != 1) return false;
        try {
            engine::Box read;
            if (!ReadMember(members.front(), target, read)) return false;
            T cast = reflection::CastTo<T>(read);
            value = std::move(cast);
            return true;
        } catch (...) {
            return false;
        }
    }
    template <class T>
    static bool TryGetValue(std::string_view typeName, std::string_view memberName, const engine::Box& target,
                            T& value) {
        value = T{};
        const engine::TypeInfo* type = FindType(typeName);
        return type && TryGetValue(type, memberName, target, value);
    }

    /// A D bound to the method of that name with exactly D's parameters (static, or on target); null when none.
    template <class D>
    static D CreateDelegate(const engine::TypeInfo* type, std::string_view methodName, const engine::Box& target) {
        using Signature = reflection::DelegateSignature<D>;
        if constexpr (!Signature::IsDelegate) {
            return D{};
        } else {
            const auto parameters = Signature::ParameterTypes();
            for (const engine::MethodInfo* method : Checked(type).GetMethods(methodName)) {
                if (!reflection::HasParameters(*method, parameters)) continue;
                // A static method is bound open; a target given to it is a binding mismatch.
                if (method->IsStatic() != target.IsNull()) return D{};
                try {
                    return reflection::MakeDelegate<D>(*method, target);
                } catch (...) {
                    return D{};
                }
            }
            return D{};
        }
    }
    template <class D>
    static D CreateDelegate(std::string_view typeName, std::string_view methodName, const engine::Box& target) {
        const engine::TypeInfo* type = FindType(typeName);
        return type ? CreateDelegate<D>(type, methodName, target) : D{};
    }

private:
    static const engine::TypeInfo& Checked(const engine::TypeInfo* type) {
        if (!type) throw engine::ArgumentNullError("type");
        return *type;
    }
    // The member's value: false for a property that cannot be read or a method that takes parameters.
    static bool ReadMember(const MemberInfo& member, const engine::Box& target, engine::Box& value);
};

} // namespace skarvel
