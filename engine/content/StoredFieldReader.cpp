/*
 * Reads a JSON value into a field as its reflected shape describes, or only checks it when there
 * is no instance. Read hands a plain field to ReadValue, which calls itself for list elements and
 * goes through ReadObject and ReadShared for nested classes; a null address passed down that path
 * means check without storing. References are left to the caller's callback, and values
 * ValueReader knows are left to it.
 */
#include "engine/content/StoredFieldReader.h"

#include <nlohmann/json.hpp>

#include "engine/content/ValueReader.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/StoredValue.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/serialization/ISerializationCallbackReceiver.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Declared ahead because ReadObject and ReadValue call each other.
void ReadValue(const ValueShape& shape, void* at, const json& value, const StoredFieldReader::ReadReference& refs);

// The member path in front of an error from inside a nested value.
template <class F>
void Within(const std::string& member, F&& read) {
    try {
        read();
    } catch (const ArgumentError& error) {
        const std::string& message = error.Message();
        // Builds the path from the inside out. An error "expected a list" at element 2 becomes
        // "[2]: expected a list"; the field around it sees the leading '[' and joins without a
        // colon, giving ".items[2]: expected a list".
        const bool nested = !message.empty() && (message.front() == '[' || message.front() == '.');
        throw ArgumentError(member + (nested ? "" : ": ") + message);
    }
}

void ReadObject(const TypeInfo& type, void* at, const json& value, const StoredFieldReader::ReadReference& refs) {
    if (!value.is_object()) throw ArgumentError("expected an object of the fields of " + type.FullName());
    const auto stored = type.SerializedFields();
    // Goes by the keys in the JSON, so a stored field without a key keeps the value it had.
    for (const auto& item : value.items()) {
        const FieldInfo* field = nullptr;
        for (const FieldInfo* candidate : stored)
            if (candidate->Name() == item.key()) field = candidate;
        if (!field) throw ArgumentError("." + item.key() + ": " + type.FullName() + " has no stored field of that name");
        Within("." + item.key(), [&] {
            // The field works on its declaring class, and a base class part may lie at another
            // address than the object itself.
            void* declaring = at ? type.Upcast(at, field->DeclaringType()) : nullptr;
            if (field->IsProperty()) {
                // A property is set through SetValueAt and not written at an address, so its value
                // is read whole first.
                const Box read = ValueReader::ReadAs(field->FieldType().Index(), item.value());
                if (declaring) field->SetValueAt(declaring, read);
            } else {
                ReadValue(field->Shape(), declaring ? field->AddressIn(declaring) : nullptr, item.value(), refs);
            }
        });
    }
    // Called after the object's own fields are all set; nested objects have had their call by
    // then. A mere check calls nothing.
    if (at)
        if (auto* receiver = SerializationReceiver(type, at)) receiver->OnAfterDeserialize();
}

// A shared object of the declared class, or of the registered subclass its "$type" names.
void ReadShared(const ValueShape& shape, const TypeInfo& declared, void* at, const json& value,
                const StoredFieldReader::ReadReference& refs) {
    constexpr const char* kTypeKey = "$type";
    if (!value.is_object() || !value.contains(kTypeKey)) {
        if (!shape.emplace) throw NotSupportedError("values of type " + declared.FullName() + " need a " + kTypeKey);
        return ReadObject(declared, at ? shape.emplace(at) : nullptr, value, refs);
    }
    const json& name = value[kTypeKey];
    const TypeInfo* type = name.is_string() ? TypeInfo::Find(name.get<std::string>()) : nullptr;
    if (!type || !type->IsAssignableTo(declared))
        throw ArgumentError(std::string(".") + kTypeKey + ": " + name.dump() + " names no registered class of " +
                            declared.FullName());
    // ReadObject refuses keys that are not stored fields, so it gets a copy without "$type".
    json fields = value;
    fields.erase(kTypeKey);
    void* target = at ? EmplaceStoredObject(shape, at, *type) : nullptr;
    if (at && !target) throw ArgumentError(std::string(".") + kTypeKey + ": " + type->FullName() + " cannot be made here");
    ReadObject(*type, target, fields, refs);
}

void ReadValue(const ValueShape& shape, void* at, const json& value, const StoredFieldReader::ReadReference& refs) {
    if (shape.kind == ShapeKind::Reference) {
        const Box reference = refs(value, shape);
        if (at) shape.set(at, reference);
        return;
    }
    if (shape.kind == ShapeKind::List && shape.resize) {
        if (!value.is_array()) throw ArgumentError("expected a list");
        if (at) {
            // Emptied first so that the elements are made anew and old values do not show through
            // where the JSON leaves a field out.
            shape.resize(at, 0);
            shape.resize(at, value.size());
        }
        for (size_t i = 0; i < value.size(); ++i)
            Within("[" + std::to_string(i) + "]",
                   [&] { ReadValue(*shape.element, at ? shape.at(at, i) : nullptr, value[i], refs); });
        return;
    }
    // Comes before the struct case, so a type with its own JSON form is read that way and not
    // field by field.
    if (ValueReader::Knows(shape.type)) {
        const Box read = ValueReader::ReadAs(shape.type, value);
        if (at) shape.set(at, read);
        return;
    }
    if (shape.kind == ShapeKind::Struct)
        if (const TypeInfo* type = TypeInfo::Find(Type(shape.type))) return ReadObject(*type, at, value, refs);
    if (shape.kind == ShapeKind::Object)
        if (const TypeInfo* declared = TypeInfo::Find(Type(shape.elementType))) return ReadShared(shape, *declared, at, value, refs);
    // Also reached by a struct or object whose class is not registered.
    throw NotSupportedError("values of type " + Type(shape.type).FullName() + " are not read from files");
}

} // namespace

void StoredFieldReader::Read(const FieldInfo& field, void* instance, const json& value,
                             const ReadReference& readReference) {
    if (!field.IsProperty()) {
        ReadValue(field.Shape(), instance ? field.AddressIn(instance) : nullptr, value, readReference);
        return;
    }
    // A property has no address to give to ReadValue, so the choice between reference and plain
    // value is made here.
    const Box read = field.Shape().kind == ShapeKind::Reference ? readReference(value, field.Shape())
                                                                : ValueReader::ReadAs(field.FieldType().Index(), value);
    if (instance) field.SetValueAt(instance, read);
}

} // namespace engine
