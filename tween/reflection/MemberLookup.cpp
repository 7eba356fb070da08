/*
 * Looks a name up in two steps, so a property hides a same-named field.
 */
#include "tween/reflection/MemberLookup.h"

namespace skarvel {

const engine::FieldInfo* MemberLookup::GetMember(const engine::TypeInfo& type, std::string_view name) {
    if (const engine::FieldInfo* property = type.GetProperty(name)) return property;
    return type.GetField(name);
}

} // namespace skarvel
