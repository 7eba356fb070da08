#pragma once
// Finds a member of a run-time type by name for the reflection accessor: a
// property first, else a field; public or not, inherited ones included.

#include <string_view>

#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Type.h"

namespace skarvel {

class MemberLookup {
public:
    /// The property of that name on the type, else the field of that name, else null.
    static const engine::FieldInfo* GetMember(const engine::TypeInfo& type, std::string_view name);
    /// The declared type of the member's value.
    static engine::Type GetMemberType(const engine::FieldInfo& member) { return member.FieldType(); }
};

} // namespace skarvel
