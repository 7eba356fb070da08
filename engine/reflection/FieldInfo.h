#pragma once
// engine::FieldInfo: one registered field or property of a type, read and written
// as boxed values by the runtime's reflection rules.

#include <functional>
#include <string>
#include <string_view>

#include "engine/reflection/Attribute.h"
#include "engine/reflection/ValueShape.h"
#include "engine/lang/Box.h"
#include "engine/lang/Type.h"

namespace engine {

class TypeInfo;

/// What a registration records of a field or property.
struct FieldDefinition {
    std::string name;
    const ValueShape* shape = nullptr;
    bool isPublic = true;
    bool isProperty = false;
    AttributeList attributes;
    /// Fields: the field's address inside an instance of the declaring type.
    std::function<void*(void* instance)> address;
    /// Reads the value from an instance of the declaring type; empty when not readable.
    std::function<Box(const void* instance)> get;
    /// Writes a boxed value, converted to the field's own type; empty when not writable.
    std::function<void(void* instance, const Box& value)> set;
};

class FieldInfo {
public:
    FieldInfo(const TypeInfo& declaringType, FieldDefinition definition);

    /// The member's name.
    const std::string& Name() const noexcept { return def_.name; }
    /// The C++ type of the value.
    Type FieldType() const noexcept { return Type(def_.shape->type); }
    /// How reflection-driven code walks the value.
    const ValueShape& Shape() const noexcept { return *def_.shape; }
    /// The type that declares the member.
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }
    /// Whether the member is public.
    bool IsPublic() const noexcept { return def_.isPublic; }
    /// True for a property (getter and setter), false for a data field.
    bool IsProperty() const noexcept { return def_.isProperty; }
    /// Stored by serialisers: a public field not marked NonSerialized, or a field or read-write
    /// property marked SerializeField.
    bool IsSerialized() const;
    /// Ref<T> and lists of Ref<T>: references to engine objects.
    bool IsObjectReference() const noexcept { return def_.shape->IsObjectReference(); }
    /// The member's attributes, in registration order.
    const AttributeList& Attributes() const noexcept { return def_.attributes; }
    /// The first attribute of that name, or null.
    const Attribute* GetAttribute(std::string_view name) const { return FindAttribute(def_.attributes, name); }
    /// Whether the value can be read / written.
    bool CanRead() const noexcept { return static_cast<bool>(def_.get); }
    bool CanWrite() const noexcept { return static_cast<bool>(def_.set); }

    /// The value in an instance (a shared object, an engine object or a boxed value).
    Box GetValue(const Box& instance) const;
    /// Sets the value in an instance (a shared or engine object); ArgumentError when the value
    /// does not convert, NotSupportedError for a boxed value, which is immutable.
    void SetValue(const Box& instance, const Box& value) const;
    /// The value in an instance given by address (of the declaring type).
    Box GetValueAt(const void* instance) const;
    /// Sets the value in an instance given by address (of the declaring type).
    void SetValueAt(void* instance, const Box& value) const;
    /// The field's address in an instance given by address (of the declaring type); null for a property.
    void* AddressIn(void* instance) const { return def_.address ? def_.address(instance) : nullptr; }

private:
    const TypeInfo* declaringType_;
    FieldDefinition def_;
};

} // namespace engine
