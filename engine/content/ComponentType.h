#pragma once
// What scene files, prefabs and Instantiate may know of a component class: its
// full name and its stored fields by reflected name, each with a boxed getter and
// setter. Object-reference fields (Ref<T>, lists of Ref<T>) say which objects
// they accept, so files can point at objects and components and copies can remap
// them. Classes register here next to their definition; the run-time type
// registry can answer for classes registered there through the resolver.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/lang/Box.h"
#include "engine/lang/Type.h"

namespace engine {

class Component;
class RemapTable;
struct ComponentInfo;

/// How a field's value is written in files.
enum class FieldKind : uint8_t {
    Value,          ///< a number, bool, string, enumeration or value struct
    Reference,      ///< a Ref to an engine object (game object, component or asset)
    ReferenceList,  ///< a list of such Refs
};

/// One stored field of a component class.
struct ComponentField {
    /// The reflected name files use.
    std::string name;
    /// Value, reference or list of references.
    FieldKind kind = FieldKind::Value;
    /// For values the field's type; for references the class referred to.
    std::type_index type = typeid(void);
    /// For references: whether an object can be held by the field.
    std::function<bool(Object&)> accepts;
    /// Writes a value or reference (a boxed Ref).
    std::function<void(Component&, const Box&)> set;
    /// Reads a value or reference.
    std::function<Box(const Component&)> get;
    /// Writes a list of references.
    std::function<void(Component&, const std::vector<Box>&)> setList;
    /// Reads a list of references.
    std::function<std::vector<Box>(const Component&)> getList;
};

class ComponentType {
public:
    /// The namespace-qualified name files use ("skarvel.Mover").
    std::string fullName;
    /// The C++ class.
    std::type_index type = typeid(void);
    /// The engine's facts of the class (callbacks, factory).
    std::function<const ComponentInfo&()> info;
    /// The registered base class whose fields this class inherits, if any.
    std::optional<std::type_index> base;
    /// The class's own fields, in declaration order.
    std::vector<ComponentField> fields;

    /// The simple name ("Mover").
    std::string Name() const;
    /// A field of the class or its registered bases, or null.
    const ComponentField* FindField(std::string_view name) const;
    /// Every field, inherited ones first.
    std::vector<const ComponentField*> AllFields() const;
    /// Copies every stored field; references into the copied tree go to the copies.
    void CopyFields(const Component& from, Component& to, const RemapTable& remap) const;
};

/// Adds fields to a registration: ComponentTypes::Register<Mover>("skarvel.Mover").Field("speed", &Mover::speed).
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

    /// A public data member.
    template <class V>
    ComponentTypeBuilder& Field(std::string name, V T::*member);
    /// A property through its getter and setter.
    template <class G, class S>
    ComponentTypeBuilder& Property(std::string name, G (T::*getter)() const, void (T::*setter)(S));
    /// The registered base class whose fields T inherits.
    template <class B>
    ComponentTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        type_->base = std::type_index(typeid(B));
        return *this;
    }

private:
    template <class V>
    ComponentField Make(std::string name, std::function<V(const T&)> read, std::function<void(T&, V)> write);
    ComponentType* type_;
};

class ComponentTypes {
public:
    /// Finds a class by a name the type registry answers for (null when unknown).
    using Resolver = std::function<const ComponentType*(std::string_view name)>;

    /// Registers T under its full name (call from static initialisation); returns a builder for its fields.
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string fullName);
    /// A class by full name, else by simple name when only one class has it; null when unknown.
    static const ComponentType* Find(std::string_view name);
    /// A registered class, or null.
    static const ComponentType* Find(std::type_index type);
    /// Adds a fallback for names this table does not know.
    static void SetResolver(Resolver resolver);
    /// Adds (or replaces) a class described elsewhere, for the resolver; returns the stored entry.
    static ComponentType& Add(ComponentType type);
};

namespace detail {
template <class V>
struct RefField : std::false_type {};
template <class U>
struct RefField<Ref<U>> : std::true_type {
    using Target = U;
};
template <class V>
struct RefListField : std::false_type {};
template <class U>
struct RefListField<std::vector<Ref<U>>> : std::true_type {
    using Target = U;
};
} // namespace detail

template <class T>
template <class V>
ComponentField ComponentTypeBuilder<T>::Make(std::string name, std::function<V(const T&)> read,
                                             std::function<void(T&, V)> write) {
    ComponentField field;
    field.name = std::move(name);
    if constexpr (detail::RefField<V>::value) {
        using U = typename detail::RefField<V>::Target;
        field.kind = FieldKind::Reference;
        field.type = typeid(U);
        field.accepts = [](Object& object) { return dynamic_cast<U*>(&object) != nullptr; };
        field.set = [write](Component& c, const Box& value) { write(static_cast<T&>(c), value.As<Ref<U>>()); };
        field.get = [read](const Component& c) { return Box(read(static_cast<const T&>(c))); };
    } else if constexpr (detail::RefListField<V>::value) {
        using U = typename detail::RefListField<V>::Target;
        field.kind = FieldKind::ReferenceList;
        field.type = typeid(U);
        field.accepts = [](Object& object) { return dynamic_cast<U*>(&object) != nullptr; };
        field.setList = [write](Component& c, const std::vector<Box>& values) {
            V list;
            list.reserve(values.size());
            for (const auto& value : values) list.push_back(value.As<Ref<U>>());
            write(static_cast<T&>(c), std::move(list));
        };
        field.getList = [read](const Component& c) {
            std::vector<Box> values;
            for (const auto& item : read(static_cast<const T&>(c))) values.emplace_back(item);
            return values;
        };
    } else {
        field.kind = FieldKind::Value;
        field.type = typeid(V);
        field.set = [write](Component& c, const Box& value) { write(static_cast<T&>(c), value.As<V>()); };
        field.get = [read](const Component& c) { return Box(read(static_cast<const T&>(c))); };
    }
    return field;
}

template <class T>
template <class V>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Field(std::string name, V T::*member) {
    type_->fields.push_back(Make<V>(
        std::move(name), [member](const T& c) { return c.*member; }, [member](T& c, V v) { c.*member = std::move(v); }));
    return *this;
}

template <class T>
template <class G, class S>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Property(std::string name, G (T::*getter)() const,
                                                           void (T::*setter)(S)) {
    using V = std::remove_cvref_t<G>;
    type_->fields.push_back(Make<V>(
        std::move(name), [getter](const T& c) { return V((c.*getter)()); },
        [setter](T& c, V v) { (c.*setter)(std::move(v)); }));
    return *this;
}

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
ComponentTypeBuilder<T> ComponentTypes::Register(std::string fullName) {
    static_assert(std::is_base_of_v<Component, T>, "only component classes go into scene files");
    ComponentType type;
    type.fullName = std::move(fullName);
    type.type = typeid(T);
    type.info = [] () -> const ComponentInfo& { return ComponentInfo::Of<T>(); };
    return ComponentTypeBuilder<T>(Add(std::move(type)));
}

} // namespace engine
