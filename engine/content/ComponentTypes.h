#pragma once
// Component classes as scene files, prefabs and Instantiate see them: a view over
// the run-time type registry. A class registered once with engine::Registration is
// a component class here when it derives from Component and can be created; its
// stored fields are TypeInfo's (public or SerializeField, not NonSerialized, and the
// properties the engine's own components mark stored).

#include <string_view>
#include <vector>

#include "engine/reflection/TypeInfo.h"

namespace engine {

class Component;
class Object;
class RemapTable;
struct ComponentInfo;

class ComponentTypes {
public:
    /// A creatable component class by full name, else by a simple name that only one such class has; else null.
    static const TypeInfo* Find(std::string_view name);
    /// The registered class of a component's dynamic type, or null.
    static const TypeInfo* Of(const Component& component);
    /// The runtime's record of a registered component class, or null when it is not one.
    static const ComponentInfo* InfoOf(const TypeInfo& type);
    /// The stored field (or stored property) of that name, the most derived one; null when none.
    static const FieldInfo* FindStoredField(const TypeInfo& type, std::string_view name);
    /// The address of a component as a pointer to the declaring type of a field (for field addresses).
    static void* InstanceOf(const FieldInfo& field, const Component& component);
    /// Copies every stored field; references into the copied tree go to the copies.
    static void CopyStoredFields(const TypeInfo& type, const Component& from, Component& to, const RemapTable& remap);
};

} // namespace engine
