/*
 * Looks up types and members by name and acts on them, reporting most failures as false or null.
 * The overloads taking a type name resolve it with FindType and pass the result to the overloads
 * taking a TypeInfo. An unknown name therefore gives false or null, whereas a null TypeInfo passed
 * directly throws ArgumentNullError through Checked. Exceptions raised while a member is used or a
 * text is parsed are swallowed, but those from the lookup before it reach the caller.
 */
#include "core/reflection/TypeAccess.h"

#include <array>

namespace skarvel {

const engine::TypeInfo* TypeAccess::FindType(std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    return engine::TypeInfo::Find(typeName);
}

const engine::TypeInfo* TypeAccess::FindNestedType(std::string_view typeName, std::span<const std::string> nestedNames) {
    const engine::TypeInfo* type = FindType(typeName);
    return type ? FindNestedType(type, nestedNames) : nullptr;
}

// Checks the type before the loop, so null throws even when there are no names to walk. With an
// empty list the given type itself is returned.
const engine::TypeInfo* TypeAccess::FindNestedType(const engine::TypeInfo* type, std::span<const std::string> nestedNames) {
    Checked(type);
    for (const std::string& name : nestedNames) {
        const engine::TypeInfo* next = nullptr;
        for (const engine::TypeInfo* nested : type->NestedTypes())
            if (nested->Name() == name) {
                next = nested;
                break;
            }
        if (!next) return nullptr;
        type = next;
    }
    return type;
}

bool TypeAccess::Invoke(std::string_view typeName, std::string_view methodName, const engine::Box& target,
                        std::span<const engine::Box> arguments) {
    // TryInvoke needs somewhere to put the result; a Box takes it without asking for a particular
    // type.
    engine::Box ignored;
    return TryInvoke(typeName, methodName, target, ignored, arguments);
}

bool TypeAccess::Invoke(const engine::TypeInfo* type, std::string_view methodName, const engine::Box& target,
                        std::span<const engine::Box> arguments) {
    engine::Box ignored;
    return TryInvoke(type, methodName, target, ignored, arguments);
}

bool TypeAccess::SetValue(std::string_view typeName, std::string_view memberName, const engine::Box& target,
                          const engine::Box& value) {
    const engine::TypeInfo* type = FindType(typeName);
    return type && SetValue(type, memberName, target, value);
}

bool TypeAccess::SetValue(const engine::TypeInfo* type, std::string_view memberName, const engine::Box& target,
                          const engine::Box& value) {
    auto members = MemberInfo::Find(Checked(type), memberName);
    // No match and several matches are both refused, so an overloaded method name cannot be used
    // to set a value.
    if (members.size() != 1) return false;
    const MemberInfo& member = members.front();
    // The lookup stays outside the try, so a null type still throws instead of turning into false.
    try {
        switch (member.kind()) {
        case MemberInfo::Kind::Field:
            member.AsField()->SetValue(target, value);
            return true;
        case MemberInfo::Kind::Property:
            if (!member.AsField()->CanWrite()) return false;
            member.AsField()->SetValue(target, value);
            return true;
        case MemberInfo::Kind::Method: {
            // The method acts as a setter, so it must take exactly one parameter; its return value
            // is dropped.
            if (member.AsMethod()->ParameterTypes().size() != 1) return false;
            const std::array<engine::Box, 1> arguments{value};
            member.AsMethod()->Invoke(target, arguments);
            return true;
        }
        }
    } catch (...) {
        // A value of the wrong type, or a setter or method that throws.
    }
    // Also reached after a caught exception. A setter or method that threw may have done part of
    // its work, so false does not prove that the target is unchanged.
    return false;
}

engine::Box TypeAccess::ParseEnum(std::string_view typeName, std::string_view text) {
    const engine::TypeInfo* type = FindType(typeName);
    return type ? ParseEnum(type, text) : engine::Box();
}

engine::Box TypeAccess::ParseEnum(const engine::TypeInfo* type, std::string_view text) {
    // A type that is not an enumeration gives the same null box as a text that does not parse.
    if (!Checked(type).IsEnum()) return engine::Box();
    try {
        return type->EnumParse(text, false);
    } catch (...) {
        return engine::Box();
    }
}

// Catches nothing itself: an exception from a getter or method passes through to TryGetValue,
// which turns it into false. When it returns false, value has not been touched.
bool TypeAccess::ReadMember(const MemberInfo& member, const engine::Box& target, engine::Box& value) {
    switch (member.kind()) {
    case MemberInfo::Kind::Field:
        value = member.AsField()->GetValue(target);
        return true;
    case MemberInfo::Kind::Property:
        if (!member.AsField()->CanRead()) return false;
        value = member.AsField()->GetValue(target);
        return true;
    case MemberInfo::Kind::Method:
        if (!member.AsMethod()->ParameterTypes().empty()) return false;
        value = member.AsMethod()->Invoke(target);
        return true;
    }
    return false;
}

} // namespace skarvel
