/*
 * Copies the stored state of one object into another by walking its type's serialized fields.
 * CopyStoredFields and CopyStoredValue call each other, so nested structs, lists and shared
 * objects are copied in depth, while references go through the caller's map, which decides what
 * the copy points to. The raw addresses must match the TypeInfo or ValueShape passed with them.
 */
#include "engine/reflection/StoredValue.h"

#include <optional>
#include <string>

#include "engine/reflection/TypeInfo.h"
#include "engine/serialization/ISerializationCallbackReceiver.h"

namespace engine {

// The declaring class can lie at another address within a derived object, hence the upcast before
// the field's own offset; null when that fails.
void* StoredFieldAddress(const TypeInfo& type, const FieldInfo& field, const void* instance) {
    void* declaring = type.Upcast(const_cast<void*>(instance), field.DeclaringType());
    return declaring ? field.AddressIn(declaring) : nullptr;
}

ISerializationCallbackReceiver* SerializationReceiver(const TypeInfo& type, const void* instance) {
    static const TypeInfo& receiver = TypeInfo::Of<ISerializationCallbackReceiver>();
    return static_cast<ISerializationCallbackReceiver*>(type.Upcast(const_cast<void*>(instance), receiver));
}

void CopyStoredFields(const TypeInfo& type, void* to, const void* from, const ReferenceMap& map) {
    // Runs before any field is read, so the source can still fill its stored fields, although it
    // arrives as const.
    if (auto* source = SerializationReceiver(type, from)) source->OnBeforeSerialize();
    for (const FieldInfo* field : type.SerializedFields()) {
        if (!field->IsProperty()) {
            void* target = StoredFieldAddress(type, *field, to);
            const void* source = StoredFieldAddress(type, *field, from);
            if (target && source) CopyStoredValue(field->Shape(), target, source, map);
            continue;
        }
        void* target = type.Upcast(to, field->DeclaringType());
        const void* source = type.Upcast(const_cast<void*>(from), field->DeclaringType());
        if (!target || !source) continue;
        Box value = field->GetValueAt(source);
        // Properties are read and written as a Box; a Reference is mapped, other kinds are set as
        // read.
        field->SetValueAt(target, field->Shape().kind == ShapeKind::Reference ? map(value) : value);
    }
    if (auto* copy = SerializationReceiver(type, to)) copy->OnAfterDeserialize();
}

void* EmplaceStoredObject(const ValueShape& shape, void* at, const TypeInfo& type) {
    if (type.GetType().Index() == shape.elementType) return shape.emplace ? shape.emplace(at) : nullptr;
    const TypeInfo* declared = TypeInfo::Find(Type(shape.elementType));
    if (!shape.adopt || !declared || !type.HasDefaultConstructor()) return nullptr;
    std::shared_ptr<void> instance = type.NewInstance();
    void* element = type.Upcast(instance.get(), *declared);
    if (!element) return nullptr;
    // Taken before the move empties instance. Callers need the whole object's address, not the
    // element's, to reach the fields of type.
    void* self = instance.get();
    shape.adopt(at, std::move(instance), element);
    return self;
}

void CopyStoredValue(const ValueShape& shape, void* to, const void* from, const ReferenceMap& map) {
    switch (shape.kind) {
    case ShapeKind::Reference: shape.set(to, map(shape.get(from))); return;
    case ShapeKind::List:
        if (!shape.resize) break;
        // Emptying first keeps old elements' values out of the result; to and from must therefore
        // be different lists.
        shape.resize(to, 0);
        shape.resize(to, shape.size(from));
        for (size_t i = 0, n = shape.size(from); i < n; ++i)
            CopyStoredValue(*shape.element, shape.at(to, i), shape.at(from, i), map);
        return;
    case ShapeKind::Struct:
        if (const TypeInfo* type = TypeInfo::Find(Type(shape.type)); type && !type->SerializedFields().empty()) {
            CopyStoredFields(*type, to, from, map);
            return;
        }
        break;
    case ShapeKind::Object: {
        // Shared objects are stored by value: the copy gets an instance of its own, of the
        // original's registered class.
        const TypeInfo* type = TypeInfo::Find(Type(shape.elementType));
        const void* source = shape.target(from);
        if (source && shape.dynamicType)
            if (const TypeInfo* actual = TypeInfo::Find(Type(shape.dynamicType(from))); actual && actual != type) {
                // If the actual class cannot be created here, control falls through to the
                // declared type and just its fields are copied.
                if (void* target = EmplaceStoredObject(shape, to, *actual)) {
                    CopyStoredFields(*actual, target, shape.mostDerived(from), map);
                    return;
                }
            }
        if (!type) return;
        void* target = EmplaceStoredObject(shape, to, *type);
        if (target && source) CopyStoredFields(*type, target, source, map);
        return;
    }
    case ShapeKind::Box: return;
    case ShapeKind::Other:
        // The one text that can be absent, as files store it.
        if (shape.type == typeid(std::optional<std::string>)) break;
        return;
    default: break;
    }
    // Lists without resize and structs that are unregistered or have no serialized fields also end
    // here, copied whole if the shape can.
    if (shape.copy) shape.copy(to, from);
}

} // namespace engine
