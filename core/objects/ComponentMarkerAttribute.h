#pragma once

namespace skarvel {

/// Marks a component class so that GameObjectUtil::StripComponents keeps it by default: an attribute
/// of the class's registration, `.Attribute(ComponentMarkerAttribute::kName)`, inherited by subclasses.
struct ComponentMarkerAttribute {
    static constexpr const char* kName = "skarvel.ComponentMarkerAttribute";
};

} // namespace skarvel
