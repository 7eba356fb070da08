/*
 * Gathers the members that share a name into uniform handles and prints them. The handles point at
 * the type's own descriptions and copy nothing from them.
 */
#include "core/reflection/MemberInfo.h"

namespace skarvel {

std::vector<MemberInfo> MemberInfo::Find(const engine::TypeInfo& type, std::string_view name, bool publicOnly) {
    std::vector<MemberInfo> members;
    // Either lookup may give null, which is skipped.
    for (const engine::FieldInfo* field : {type.GetField(name), type.GetProperty(name)})
        if (field && (!publicOnly || field->IsPublic())) members.emplace_back(*field);
    // Most derived first: a base method with the parameters of one already taken is overridden.
    std::vector<const engine::MethodInfo*> taken;
    for (const engine::MethodInfo* method : type.GetMethods(name)) {
        bool overridden = false;
        // If a derived type and its base both have Jump(Single) and the base adds Jump(Int32), two
        // methods remain.
        for (const engine::MethodInfo* other : taken)
            overridden = overridden || other->ParameterTypes() == method->ParameterTypes();
        if (overridden) continue;
        taken.push_back(method);
        members.emplace_back(*method);
    }
    return members;
}

std::string MemberInfo::ToString() const {
    if (field_) return field_->FieldType().Name() + " " + field_->Name();
    std::string text = method_->ReturnType().Name() + " " + method_->Name() + "(";
    const auto& parameters = method_->ParameterTypes();
    // The separator precedes every parameter but the first.
    for (size_t i = 0; i < parameters.size(); ++i) text += (i ? ", " : "") + parameters[i].Name();
    return text + ")";
}

} // namespace skarvel
