#pragma once
// engine::TypeInfo: the run-time type of a registered class, struct, interface or
// enumeration (registered with engine::Registration, on RTTR): names, bases,
// fields, properties, methods, constructors, attributes, nested types and enum
// values. Game code asks it for everything it does by name.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflection/Attribute.h"
#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/lang/Box.h"
#include "engine/lang/Type.h"

namespace engine {

class Object;
template <class T>
class ClassRegistration;
class Registration;

/// What a registered type is.
enum class TypeKind : uint8_t {
    Class,      ///< a reference type: a shared plain object, or an engine object
    Struct,     ///< a value type
    Interface,  ///< an abstract base that is never created
    Enum,
};

class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// The type of that full name ("skarvel.FloatRange", "skarvel.Outer+Nested"), or null.
    static const TypeInfo* Find(std::string_view fullName, bool ignoreCase = false);
    /// The first type (in AllTypes order) whose simple name matches, or null.
    static const TypeInfo* FindSimple(std::string_view name);
    /// The registered type of a type token, or null.
    static const TypeInfo* Find(Type type);
    /// A type read from data: found by full name only when registered and assignable to the base.
    static const TypeInfo* FindAssignable(std::string_view fullName, const TypeInfo& expectedBase,
                                          bool ignoreCase = false);
    /// The registered type of a token; InvalidOperationError when it is not registered.
    static const TypeInfo& Of(Type type);
    template <class T>
    static const TypeInfo& Of() {
        return Of(Type::Of<T>());
    }
    /// The registered run-time type of what a box holds, or null (also for null).
    static const TypeInfo* OfInstance(const Box& instance);
    /// Every registered type, sorted by full name (ordinal), whatever the link order.
    static std::vector<const TypeInfo*> AllTypes();

    /// Simple name, after the namespace and any declaring type.
    const std::string& Name() const noexcept { return name_; }
    /// Namespace-qualified name; nested types after a '+'.
    const std::string& FullName() const noexcept { return fullName_; }
    /// The type token.
    Type GetType() const noexcept { return Type(type_); }
    /// Class, struct, interface or enumeration.
    TypeKind Kind() const noexcept { return kind_; }
    bool IsEnum() const noexcept { return kind_ == TypeKind::Enum; }
    bool IsValueType() const noexcept { return kind_ == TypeKind::Struct || kind_ == TypeKind::Enum; }
    bool IsInterface() const noexcept { return kind_ == TypeKind::Interface; }
    /// True for types derived from engine::Object.
    bool IsEngineObject() const noexcept { return isEngineObject_; }

    /// The registered direct bases and interfaces, in registration order.
    std::vector<const TypeInfo*> Bases() const;
    /// The same type, or one of its bases or interfaces at any depth.
    bool IsAssignableTo(const TypeInfo& other) const;
    /// The type this one is nested in, or null.
    const TypeInfo* DeclaringType() const;
    /// Types nested directly in this one, sorted by full name.
    std::vector<const TypeInfo*> NestedTypes() const;
    /// The type's attributes.
    const AttributeList& Attributes() const noexcept { return attributes_; }
    /// The first type attribute of that name, or null.
    const Attribute* GetAttribute(std::string_view name) const { return FindAttribute(attributes_, name); }
    /// The attribute of that name on the type or, failing that, on its bases at any depth.
    const Attribute* GetAttributeInherited(std::string_view name) const;
    /// The source file of the registration, from the repository's root ("core/physics/CollisionGroup.cpp"),
    /// so checks can pick the types of one library folder.
    const std::string& SourceFile() const noexcept { return sourceFile_; }

    /// Data fields in declaration order, inherited ones first.
    std::vector<const FieldInfo*> Fields() const;
    /// Fields() that serialisers store, then the properties marked SerializeField (the engine's own
    /// components keep their stored state behind properties).
    std::vector<const FieldInfo*> SerializedFields() const;
    /// The field of that name (the most derived one), or null.
    const FieldInfo* GetField(std::string_view name) const;
    /// Properties in declaration order, inherited ones first.
    std::vector<const FieldInfo*> Properties() const;
    /// The property of that name (the most derived one), or null.
    const FieldInfo* GetProperty(std::string_view name) const;

    /// Methods (instance and static) in declaration order, inherited ones first.
    std::vector<const MethodInfo*> Methods() const;
    /// Every method of that name, the most derived first.
    std::vector<const MethodInfo*> GetMethods(std::string_view name) const;
    /// The method of that name, or null; AmbiguousMatchError when it is overloaded.
    const MethodInfo* GetMethod(std::string_view name) const;
    /// The overload of that name that best fits the boxed arguments, or null;
    /// AmbiguousMatchError when two fit equally well.
    const MethodInfo* GetMethod(std::string_view name, std::span<const Box> arguments) const;

    /// The registered constructors.
    const std::vector<std::unique_ptr<ConstructorInfo>>& Constructors() const noexcept { return constructors_; }
    /// Whether Create and NewInstance can make a default instance.
    bool HasDefaultConstructor() const noexcept { return static_cast<bool>(factory_); }
    /// A default instance: a shared object for classes, a value for structs. NotSupportedError for
    /// engine objects (the runtime creates those) and InvalidOperationError without a default constructor.
    Box Create() const;
    /// An instance made by the constructor that best fits the boxed arguments, with the runtime's
    /// widening; a null fits reference parameters only. ArgumentError when none fits, AmbiguousMatchError on a tie.
    Box CreateWithArguments(std::span<const Box> arguments) const;
    /// A default engine object of this type, for the runtime to adopt; null for other types.
    std::shared_ptr<Object> CreateObject() const;

    /// Enumerations: the names, ordered by value as the runtime orders them.
    std::vector<std::string> EnumNames() const;
    /// Enumerations: the values (boxed with their type), in the runtime's order (by unsigned magnitude).
    std::vector<Box> EnumValues() const;
    /// Enumerations: a name, a comma-separated list of names (their values or'ed) or a number;
    /// ArgumentError when a name is unknown.
    Box EnumParse(std::string_view text, bool ignoreCase = false) const;
    /// Enumerations: the value of these bits, boxed with its type.
    Box EnumValue(uint64_t bits) const;

    /// The instance inside a box as a pointer to this type (shared objects and engine objects
    /// live; boxed values as a copy, or NotSupportedError when forWrite). ArgumentError when
    /// the box holds something else, NullReferenceError for null.
    std::shared_ptr<void> InstancePointer(const Box& instance, bool forWrite) const;
    /// An instance of this type as a pointer to one of its bases, or null when it is none.
    void* Upcast(void* instance, const TypeInfo& base) const;
    /// A default instance as a pointer to this type (any kind, engine objects too).
    std::shared_ptr<void> NewInstance() const;
    /// An instance made by NewInstance as a Box: shared for classes, copied for structs.
    Box BoxInstance(const std::shared_ptr<void>& instance) const;

private:
    template <class T>
    friend class ClassRegistration;
    friend class Registration;

    struct BaseLink {
        std::type_index type;
        void* (*upcast)(void*);
    };
    struct EnumEntry {
        uint64_t bits;
        std::string name;
    };

    TypeInfo(std::type_index type, std::string fullName, TypeKind kind);
    /// Adds a type to the registry; InvalidOperationError when its type or full name is taken.
    static TypeInfo& Register(std::type_index type, std::string fullName, TypeKind kind);
    /// The key of the RTTR metadata that leads from an RTTR type to its TypeInfo.
    static constexpr const char* kRttrKey = "engine.TypeInfo";

    std::type_index type_;
    std::string fullName_;
    std::string name_;
    std::string sourceFile_;
    TypeKind kind_;
    bool isEngineObject_ = false;
    std::vector<BaseLink> bases_;
    AttributeList attributes_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<std::unique_ptr<FieldInfo>> properties_;
    std::vector<std::unique_ptr<MethodInfo>> methods_;
    std::vector<std::unique_ptr<ConstructorInfo>> constructors_;
    std::vector<EnumEntry> enumEntries_;

    std::function<std::shared_ptr<void>()> factory_;
    std::function<Box(const std::shared_ptr<void>&)> boxInstance_;
    std::function<std::shared_ptr<void>(const Box&, bool forWrite)> instancePointer_;
    std::function<Box(uint64_t)> enumValue_;
    std::function<std::shared_ptr<Object>(const std::shared_ptr<void>&)> asObject_;
};

} // namespace engine
