#pragma once
// engine::MethodInfo and engine::ConstructorInfo: registered methods (instance and
// static, operators by the runtime's names such as op_Addition) and constructors,
// invoked with boxed arguments converted by the runtime's reflection rules.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/Attribute.h"
#include "engine/lang/Box.h"
#include "engine/lang/Type.h"

namespace engine {

class TypeInfo;

/// What a registration records of a method or constructor.
struct MethodDefinition {
    std::string name;
    bool isStatic = false;
    Type returnType = Type::Of<void>();
    std::vector<Type> parameterTypes;
    /// What overload ranking compares: the parameter types, with handles (Ref, shared_ptr) as the type they hold.
    std::vector<Type> rankTypes;
    AttributeList attributes;
    /// Calls with arguments of the right count; instance is null for static methods and constructors.
    std::function<Box(void* instance, std::span<const Box> arguments)> invoke;
    /// How well the arguments fit: 0 when one does not convert, higher for more exact matches.
    std::function<int(std::span<const Box> arguments)> match;
};

class MethodInfo {
public:
    MethodInfo(const TypeInfo& declaringType, MethodDefinition definition);

    /// The method's name (".ctor" for constructors).
    const std::string& Name() const noexcept { return def_.name; }
    /// Whether the method needs no instance.
    bool IsStatic() const noexcept { return def_.isStatic; }
    /// The type returned (Void for none).
    Type ReturnType() const noexcept { return def_.returnType; }
    /// The parameter types in order.
    const std::vector<Type>& ParameterTypes() const noexcept { return def_.parameterTypes; }
    /// The parameter types as overload ranking compares them.
    const std::vector<Type>& RankTypes() const noexcept { return def_.rankTypes; }
    /// The method's attributes.
    const AttributeList& Attributes() const noexcept { return def_.attributes; }
    /// The type that declares the method.
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }

    /// Calls the method on an instance (ignored when static); the result is null for void.
    /// ArgumentError when the count or an argument does not fit.
    Box Invoke(const Box& instance, std::span<const Box> arguments = {}) const;
    /// 0 when the arguments do not fit, else a score that grows with exact matches.
    int Match(std::span<const Box> arguments) const;

private:
    const TypeInfo* declaringType_;
    MethodDefinition def_;
};

/// A constructor: a method named ".ctor" whose invocation returns the new instance.
class ConstructorInfo {
public:
    ConstructorInfo(const TypeInfo& declaringType, MethodDefinition definition);

    /// The parameter types in order.
    const std::vector<Type>& ParameterTypes() const noexcept { return def_.parameterTypes; }
    /// The parameter types as overload ranking compares them.
    const std::vector<Type>& RankTypes() const noexcept { return def_.rankTypes; }
    /// The type constructed.
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }
    /// A new instance (a shared object or a value); ArgumentError when the arguments do not fit.
    Box Invoke(std::span<const Box> arguments = {}) const;
    /// 0 when the arguments do not fit, else a score that grows with exact matches.
    int Match(std::span<const Box> arguments) const;

private:
    const TypeInfo* declaringType_;
    MethodDefinition def_;
};

} // namespace engine
