/*
 * Decides whether a registered member is stored, and reads or writes it through its definition's
 * callbacks. GetValue and SetValue resolve a boxed instance to an address, then share the
 * address-based paths.
 */
#include "engine/reflection/FieldInfo.h"

#include "engine/reflection/TypeInfo.h"
#include "engine/lang/Exceptions.h"

namespace engine {

// Keeps only the address of declaringType, which must outlive this object.
FieldInfo::FieldInfo(const TypeInfo& declaringType, FieldDefinition definition)
    : declaringType_(&declaringType), def_(std::move(definition)) {}

bool FieldInfo::IsSerialized() const {
    // SerializeField is tested first, so it overrides NonSerialized and non-public access; a
    // property also needs both getter and setter.
    if (GetAttribute(attributes::SerializeField)) return !def_.isProperty || (def_.get && def_.set);
    if (def_.isProperty) return false;
    return def_.isPublic && !GetAttribute(attributes::NonSerialized);
}

Box FieldInfo::GetValue(const Box& instance) const {
    std::shared_ptr<void> target = declaringType_->InstancePointer(instance, false);
    return GetValueAt(target.get());
}

void FieldInfo::SetValue(const Box& instance, const Box& value) const {
    std::shared_ptr<void> target = declaringType_->InstancePointer(instance, true);
    SetValueAt(target.get(), value);
}

Box FieldInfo::GetValueAt(const void* instance) const {
    if (!def_.get) throw NotSupportedError("The member '" + def_.name + "' cannot be read.");
    return def_.get(instance);
}

void FieldInfo::SetValueAt(void* instance, const Box& value) const {
    if (!def_.set) throw NotSupportedError("The member '" + def_.name + "' cannot be written.");
    def_.set(instance, value);
}

} // namespace engine
