#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/lang/Box.h"

namespace engine {

/// One attribute of a registered type or member: a name and an optional value.
struct Attribute {
    std::string name;
    Box value = true;
};

using AttributeList = std::vector<Attribute>;

/// The well-known attributes of fields.
namespace attributes {
/// A non-public field that is still stored.
inline constexpr std::string_view SerializeField = "SerializeField";
/// A public field that is not stored.
inline constexpr std::string_view NonSerialized = "NonSerialized";
} // namespace attributes

/// The first attribute of that name, or null.
inline const Attribute* FindAttribute(const AttributeList& list, std::string_view name) {
    for (const Attribute& attribute : list)
        if (attribute.name == name) return &attribute;
    return nullptr;
}

} // namespace engine
