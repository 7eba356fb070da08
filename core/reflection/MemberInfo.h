#pragma once
// One member of a registered type found by name: a field, a property or a method.
// The uniform handle that member lookups by name, member paths and reflective
// reads and writes pass around.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

class MemberInfo {
public:
    /// What kind of member this is.
    enum class Kind : uint8_t { Field, Property, Method };

    /// A field or property.
    explicit MemberInfo(const engine::FieldInfo& field)
        : kind_(field.IsProperty() ? Kind::Property : Kind::Field), field_(&field) {}
    /// A method.
    explicit MemberInfo(const engine::MethodInfo& method) : kind_(Kind::Method), method_(&method) {}

    /// Every member of that name: field, property, then one method per parameter list (the most
    /// derived one, as an override hides its base). publicOnly drops non-public fields and properties.
    static std::vector<MemberInfo> Find(const engine::TypeInfo& type, std::string_view name, bool publicOnly = false);

    /// The kind of member.
    Kind kind() const noexcept { return kind_; }
    /// The field or property; null for a method.
    const engine::FieldInfo* AsField() const noexcept { return field_; }
    /// The method; null for a field or property.
    const engine::MethodInfo* AsMethod() const noexcept { return method_; }
    /// The member's name.
    const std::string& Name() const noexcept { return field_ ? field_->Name() : method_->Name(); }
    /// The type that declares it.
    const engine::TypeInfo& DeclaringType() const noexcept {
        return field_ ? field_->DeclaringType() : method_->DeclaringType();
    }
    /// The runtime's text form: "Int32 Level", "Void Jump(Single)".
    std::string ToString() const;

    /// Same member of the same type.
    bool operator==(const MemberInfo& other) const noexcept {
        return field_ == other.field_ && method_ == other.method_;
    }

private:
    Kind kind_;
    const engine::FieldInfo* field_ = nullptr;
    const engine::MethodInfo* method_ = nullptr;
};

} // namespace skarvel
