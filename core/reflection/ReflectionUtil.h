#pragma once
// Types by name, fields and properties through one member handle, delegates bound to
// methods by name, and member paths: a text naming a member of a component somewhere in
// the scene hierarchy ("/Root/Child/skarvel.Door[2]/isOpen", or relative with "../"
// steps), written by GetMemberPath and read back by ResolveMember. Paths resolve only to
// registered types and members; resolution problems are logged and give null.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/MemberInfo.h"
#include "core/reflection/MemberTarget.h"
#include "core/reflection/ReflectedDelegate.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Box.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class ReflectionUtil {
public:
    /// A path part meaning the parent object.
    static constexpr const char* kParentToken = "..";
    /// Written before and after the position of a component that is not the first of its type.
    static constexpr const char* kPositionOpen = "[";
    static constexpr const char* kPositionClose = "]";

    /// The registered type of that full name, optionally ignoring case; null for an empty name or none.
    static const engine::TypeInfo* FindType(std::string_view name, bool ignoreCase);

    /// A field's or property's type; a general error for other members or none.
    static engine::Type GetMemberType(const MemberInfo* member);
    /// True for a field, a property's readability, false otherwise.
    static bool CanRead(const MemberInfo* member);
    /// True for a field, a property's writability, false otherwise.
    static bool CanWrite(const MemberInfo* member);
    /// True for a field, readable and writable for a property, false otherwise.
    static bool CanReadAndWrite(const MemberInfo* member);
    /// The field's or property's value in target; a general error for other members.
    static engine::Box GetValue(const MemberInfo* member, const engine::Box& target);
    /// Stores value into the field or property of target; a general error for other members.
    static void SetValue(const MemberInfo* member, const engine::Box& target, const engine::Box& value);

    /// The absolute path of a component's member.
    static std::string GetMemberPath(const engine::Ref<engine::Component>& component, const MemberInfo& member);
    /// The path of a component's member relative to from (absolute when they have different roots).
    static std::string GetRelativeMemberPath(const engine::Ref<engine::Transform>& from,
                                             const engine::Ref<engine::Component>& component, const MemberInfo& member);
    /// The member and component a path names, from root (or absolute), or null after logging why.
    static std::shared_ptr<MemberTarget> ResolveMember(engine::Ref<engine::Transform> root, std::string_view path);

    /// A D bound to an instance method of the target's run-time type with exactly D's parameters, or null.
    template <class D>
    static D CreateInstanceDelegate(const engine::Box& target, std::string_view methodName) {
        using Signature = reflection::DelegateSignature<D>;
        if (target.IsNull()) return D{};
        if constexpr (!Signature::IsDelegate) {
            return D{};
        } else {
            const engine::TypeInfo* type = engine::TypeInfo::OfInstance(target);
            const auto parameters = Signature::ParameterTypes();
            if (type)
                for (const engine::MethodInfo* method : type->GetMethods(methodName))
                    if (!method->IsStatic() && reflection::HasParameters(*method, parameters))
                        return reflection::MakeDelegate<D>(*method, target);
            return D{};
        }
    }

    /// An unbound D for a static method of the named registered type with exactly D's parameters, or null.
    template <class D>
    static D CreateStaticDelegate(std::string_view typeName, std::string_view methodName) {
        using Signature = reflection::DelegateSignature<D>;
        if constexpr (!Signature::IsDelegate) {
            return D{};
        } else {
            const engine::TypeInfo* type = typeName.empty() ? nullptr : engine::TypeInfo::Find(typeName);
            const auto parameters = Signature::ParameterTypes();
            if (type)
                for (const engine::MethodInfo* method : type->GetMethods(methodName))
                    if (method->IsStatic() && reflection::HasParameters(*method, parameters))
                        return reflection::MakeDelegate<D>(*method, engine::Box());
            return D{};
        }
    }
};

} // namespace skarvel
