/*
 * Answers questions about component classes from the run-time type registry and keeps no state of
 * its own. Name lookups accept only classes the engine can create, while the other methods turn a
 * component into its TypeInfo, a field's owner address or the source and target of a field copy.
 */
#include "engine/content/ComponentTypes.h"

#include "engine/reflection/StoredValue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RemapTable.h"

namespace engine {

namespace {

// Accepts null, so lookup results can be passed straight in. A component class without a create
// function counts as not found.
const ComponentInfo* CreatableInfo(const TypeInfo* type) {
    const ComponentInfo* info = type ? ComponentTypes::InfoOf(*type) : nullptr;
    return info && info->create ? info : nullptr;
}

} // namespace

const TypeInfo* ComponentTypes::Find(std::string_view name) {
    // A full-name match that cannot be created does not end the search; simple names are still
    // tried.
    if (const TypeInfo* type = TypeInfo::Find(name); CreatableInfo(type)) return type;
    const TypeInfo* match = nullptr;
    for (const TypeInfo* type : TypeInfo::AllTypes())
        if (type->Name() == name && CreatableInfo(type)) {
            if (match) return nullptr;  // ambiguous: files must use the full name
            match = type;
        }
    return match;
}

const TypeInfo* ComponentTypes::Of(const Component& component) {
    return TypeInfo::Find(Type(typeid(component)));
}

const ComponentInfo* ComponentTypes::InfoOf(const TypeInfo& type) {
    if (!type.IsEngineObject()) return nullptr;
    return ComponentInfo::Find(type.GetType().Index());
}

const FieldInfo* ComponentTypes::FindStoredField(const TypeInfo& type, std::string_view name) {
    const FieldInfo* found = nullptr;
    // There is no early exit: the last match wins, so the most derived field is found only while
    // SerializedFields lists base fields first.
    for (const FieldInfo* field : type.SerializedFields())
        if (field->Name() == name) found = field;
    return found;
}

// The field may be declared in a base class, whose part of the object can start at another address
// than the component itself.
void* ComponentTypes::InstanceOf(const FieldInfo& field, const Component& component) {
    auto instance = field.DeclaringType().InstancePointer(Box(Ref<Object>(const_cast<Component*>(&component))), true);
    return instance.get();
}

void ComponentTypes::CopyStoredFields(const TypeInfo& type, const Component& from, Component& to,
                                      const RemapTable& remap) {
    const Box self(Ref<Object>(const_cast<Component*>(&from)));
    auto source = type.InstancePointer(self, false);
    auto target = type.InstancePointer(Box(Ref<Object>(&to)), true);
    // The callback sees each reference on its way to the copy; empty ones stay as they are, others
    // go through the remap table.
    engine::CopyStoredFields(type, target.get(), source.get(), [&remap](const Box& reference) {
        auto held = reference.As<Ref<Object>>();
        return held.IsEmpty() ? reference : Box(remap.Map(held));
    });
}

} // namespace engine
