#pragma once
// Marks a field that the actor fills with its module of the field's type.

#include <string_view>

#include "engine/reflection/Attribute.h"

namespace skarvel {

struct InjectAttribute {
    /// The attribute's name in the registry.
    static constexpr std::string_view Name = "skarvel.InjectAttribute";
    /// Attributes of an injected field: the mark, and never stored (the actor fills it at run time).
    static engine::AttributeList Mark() {
        return {engine::Attribute{std::string(Name)}, engine::Attribute{std::string(engine::attributes::NonSerialized)}};
    }
};

} // namespace skarvel
