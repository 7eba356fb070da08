/*
 * Tests classes through reflection instead of hand-written cases. For each component type
 * registered from a folder, the walk attaches an instance to an inactive object, alters its stored
 * fields, instantiates the object and compares original and copy, then builds a scene from JSON
 * text that names the type. Change and ChangeFields call each other to descend through nested
 * values, and Compare and CompareFields follow the same paths. A separate entry point serves
 * folders without components: it looks each type up by name and creates those that can be created.
 */
#include "tests/support/RegistryWalk.h"

#include <gtest/gtest.h>

#include "engine/content/ComponentTypes.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileReader.h"
#include "engine/reflection/StoredValue.h"
#include "engine/scene/ComponentInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine::testing {

namespace {

// Finds the type whose fields describe a nested value; an Object shape names it in elementType,
// other shapes in type. Null means the type is unregistered or stores no fields, so there is
// nothing to descend into.
const TypeInfo* StoredType(const ValueShape& shape) {
    const TypeInfo* type = TypeInfo::Find(Type(shape.kind == ShapeKind::Object ? shape.elementType : shape.type));
    return type && !type->SerializedFields().empty() ? type : nullptr;
}

// Declared ahead because Change and ChangeFields call each other.
void Change(const ValueShape& shape, void* at, Component& owner);

// A stored property (the engine's components) through its setter, for the common value kinds.
void ChangeProperty(const FieldInfo& property, void* instance) {
    const ValueShape& shape = property.Shape();
    const Box value = property.GetValueAt(instance);
    Box changed;
    // The new value differs from an ordinary default, so a copy that fell back to the default is
    // noticed: true becomes false, 1.0 becomes 2.25, and 4 becomes 5 by flipping the lowest bit.
    // Properties of other kinds return without a setter call and keep their value.
    if (shape.kind == ShapeKind::Boolean) changed = Box(!value.As<bool>());
    else if (shape.kind == ShapeKind::Single) changed = Box(value.As<float>() + 1.25f);
    else if (shape.kind == ShapeKind::Double) changed = Box(value.As<double>() + 1.25);
    else if (shape.kind == ShapeKind::Integer && shape.type == typeid(int32_t)) changed = Box(value.As<int32_t>() ^ 1);
    else return;
    property.SetValueAt(instance, changed);
}

void ChangeFields(const TypeInfo& type, void* instance, Component& owner) {
    for (const FieldInfo* field : type.SerializedFields()) {
        // A property may be declared by a base class, whose part of the object can lie at another
        // address, so the pointer is converted before use. A field that yields no address is
        // passed over.
        if (field->IsProperty()) ChangeProperty(*field, type.Upcast(instance, field->DeclaringType()));
        else if (void* address = StoredFieldAddress(type, *field, instance)) Change(field->Shape(), address, owner);
    }
}

void Change(const ValueShape& shape, void* at, Component& owner) {
    switch (shape.kind) {
    case ShapeKind::Boolean:
    case ShapeKind::Char:
    case ShapeKind::Integer:
    // Flipping the lowest bit changes the value without overflow: 6 becomes 7, and 7 becomes 6.
    // For an enum the result need not be a named member.
    case ShapeKind::Enum: shape.setBits(at, shape.getBits(at) ^ 1); return;
    case ShapeKind::Single:
    case ShapeKind::Double: shape.setReal(at, shape.getReal(at) + 1.25); return;
    case ShapeKind::String: *static_cast<std::string*>(at) += "~"; return;
    case ShapeKind::Reference:
        // Points the reference at the walk's own object, or else at the component itself, so that
        // instantiating has something to redirect to the copy. A field that accepts neither keeps
        // its value.
        if (shape.accepts(*owner.gameObject().Get())) shape.set(at, Box(owner.gameObject()));
        else if (shape.accepts(owner)) shape.set(at, Box(Ref<Object>(&owner)));
        return;
    case ShapeKind::List:
        if (!shape.resize) return;
        // Adds one element and changes only that one. An empty list ends with a single changed
        // element, so both length and content are put to the test.
        shape.resize(at, shape.size(at) + 1);
        Change(*shape.element, shape.at(at, shape.size(at) - 1), owner);
        return;
    case ShapeKind::Struct:
        if (const TypeInfo* type = StoredType(shape)) ChangeFields(*type, at, owner);
        return;
    case ShapeKind::Object:
        // A null object is created through emplace so that its fields take part too. A shape
        // without emplace is left alone, even when it holds an object.
        if (const TypeInfo* type = StoredType(shape); type && shape.emplace) {
            void* target = shape.target(at);
            ChangeFields(*type, target ? target : shape.emplace(at), owner);
        }
        return;
    default: return;
    }
}

void Compare(const ValueShape& shape, const void* a, const void* b, const std::string& name,
             const SameReference& sameReference, std::vector<std::string>& differences);

void CompareFields(const TypeInfo& type, const void* a, const void* b, const std::string& prefix,
                   const SameReference& sameReference, std::vector<std::string>& differences) {
    for (const FieldInfo* field : type.SerializedFields()) {
        const std::string name = prefix + field->Name();
        if (field->IsProperty()) {
            const Box x = field->GetValueAt(type.Upcast(const_cast<void*>(a), field->DeclaringType()));
            const Box y = field->GetValueAt(type.Upcast(const_cast<void*>(b), field->DeclaringType()));
            // References are expected to differ between original and copy, so the caller's rule
            // judges them; other values must be equal.
            const bool same = field->Shape().kind == ShapeKind::Reference ? sameReference(x, y) : x.Equals(y);
            if (!same) differences.push_back(name);
            continue;
        }
        const void* x = StoredFieldAddress(type, *field, a);
        const void* y = StoredFieldAddress(type, *field, b);
        // A field with no address on one of the sides adds no difference.
        if (x && y) Compare(field->Shape(), x, y, name, sameReference, differences);
    }
}

void Compare(const ValueShape& shape, const void* a, const void* b, const std::string& name,
             const SameReference& sameReference, std::vector<std::string>& differences) {
    switch (shape.kind) {
    case ShapeKind::Reference:
        if (!sameReference(shape.get(a), shape.get(b))) differences.push_back(name);
        return;
    case ShapeKind::List:
        // A difference in length is reported once under the list's name. Returning here also keeps
        // the loop below within both lists.
        if (shape.size(a) != shape.size(b)) {
            differences.push_back(name);
            return;
        }
        // Elements are named by index, so a difference in the third element of "items" is reported
        // as "items[2]".
        for (size_t i = 0; i < shape.size(a); ++i)
            Compare(*shape.element, shape.at(a, i), shape.at(b, i), name + "[" + std::to_string(i) + "]",
                    sameReference, differences);
        return;
    case ShapeKind::Object: {
        const TypeInfo* type = StoredType(shape);
        if (!type) return;
        const void* x = shape.target(a);
        const void* y = shape.target(b);
        // At least one side is null here, so unequal pointers mean that only one of them is: a
        // difference. Two nulls are equal.
        if (!x || !y) {
            if (x != y) differences.push_back(name);
            return;
        }
        CompareFields(*type, x, y, name + ".", sameReference, differences);
        return;
    }
    case ShapeKind::Struct:
        // A struct with stored fields is compared field by field, under names such as
        // "area.width". One without them goes to the whole-value comparison at the end.
        if (const TypeInfo* type = StoredType(shape)) {
            CompareFields(*type, a, b, name + ".", sameReference, differences);
            return;
        }
        break;
    case ShapeKind::Box:
    // Change has no case for these kinds either, so they keep their values and are not compared.
    case ShapeKind::Other: return;
    default: break;
    }
    // Reached by the plain kinds and by structs without stored fields; a shape that has no get is
    // passed over.
    if (shape.get && !shape.get(a).Equals(shape.get(b))) differences.push_back(name);
}

void* Instance(const TypeInfo& type, const Component& component) {
    // The raw address stays usable after the temporary Box is gone because the caller keeps the
    // component alive. The const_cast serves the const components that StoredFieldDifferences
    // passes.
    return type.InstancePointer(Box(Ref<Object>(const_cast<Component*>(&component))), false).get();
}

void ExpectInstantiateKeepsStoredFields(const TypeInfo& type, const ComponentInfo& info) {
    auto original = GameObject::Create("Walk");
    original->SetActive(false);  // nothing awakes: only the stored state is under test
    Ref<Component> component = Lifecycle::Attach(*original.Get(), info.create(), info);
    ASSERT_TRUE(component) << "cannot be added";
    ChangeStoredFields(type, *component);

    auto copy = Object::Instantiate(original);
    ASSERT_TRUE(copy);
    const auto components = original->GetComponents();
    const auto copies = copy->GetComponents();
    // Components are paired by index below, which needs lists of equal length.
    ASSERT_EQ(components.size(), copies.size());
    // References into the original must point at the same place in the copy.
    SameReference same = [&](const Box& a, const Box& b) {
        const auto x = a.As<Ref<Object>>();
        const auto y = b.As<Ref<Object>>();
        // The original object must correspond to the copy, and its component i to the copy's
        // component i. Any other reference, null included, must be the same on both sides.
        if (x == Ref<Object>(original)) return y == Ref<Object>(copy);
        for (size_t i = 0; i < components.size(); ++i)
            if (x == Ref<Object>(components[i])) return y == Ref<Object>(copies[i]);
        return x == y;
    };
    // Finds the attached component's index, since its counterpart stands at the same index in the
    // copy.
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i] != component) continue;
        EXPECT_EQ(StoredFieldDifferences(type, *components[i], *copies[i], same), std::vector<std::string>{});
    }
    Object::DestroyImmediate(copy);
    Object::DestroyImmediate(original);
}

void ExpectSceneFileCreates(Runtime& runtime, const TypeInfo& type) {
    // The name goes into the JSON as it is, so it must hold no character that would need escaping.
    const std::string text = R"({"objects": [{"name": "Walk", "active": false, "components": [{"type": ")" +
                             type.FullName() + R"("}]}]})";
    auto roots = SceneBuilder::Build(SceneFileReader::ParseScene("scenes/RegistryWalk.json", text));
    ASSERT_EQ(roots.size(), 1u);
    Lifecycle::AddRoot(runtime.ActiveScene(), roots[0]);
    const auto& components = roots[0]->ComponentsUnchecked();
    // The file names one component but the object has two; the named one comes second, which is
    // why index 1 is checked.
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(ComponentTypes::Of(*components[1]), &type);
    Object::DestroyImmediate(Ref<GameObject>(roots[0].get()));
}

} // namespace

std::vector<const TypeInfo*> RegisteredComponents(std::string_view folder) {
    // The slash keeps the folder "input" from also matching a path such as "inputs/X.cpp".
    const std::string prefix = std::string(folder) + "/";
    std::vector<const TypeInfo*> found;
    for (const TypeInfo* type : TypeInfo::AllTypes()) {
        const ComponentInfo* info = ComponentTypes::InfoOf(*type);
        // A type without a create function is left out because the walk has to make an instance of
        // it.
        if (info && info->create && type->SourceFile().starts_with(prefix)) found.push_back(type);
    }
    return found;
}

std::vector<std::string> StoredFieldDifferences(const TypeInfo& type, const Component& a, const Component& b,
                                                const SameReference& sameReference) {
    std::vector<std::string> differences;
    // The same type's fields are read from both instances, so a and b must both be of that type.
    CompareFields(type, Instance(type, a), Instance(type, b), "", sameReference, differences);
    return differences;
}

void ChangeStoredFields(const TypeInfo& type, Component& component) {
    ChangeFields(type, Instance(type, component), component);
}

void ExpectRegistryWalkPasses(Runtime& runtime, std::string_view folder) {
    const auto types = RegisteredComponents(folder);
    // With no types the loop would pass without testing anything, so an empty result, as from a
    // misspelt folder, is a failure in itself.
    EXPECT_FALSE(types.empty()) << "no component class is registered from " << folder << "/";
    for (const TypeInfo* type : types) {
        SCOPED_TRACE(type->FullName() + " (" + type->SourceFile() + ")");
        // A failed ASSERT in this helper returns from the helper only, so the scene check and the
        // remaining types still run.
        ExpectInstantiateKeepsStoredFields(*type, *ComponentTypes::InfoOf(*type));
        ExpectSceneFileCreates(runtime, *type);
    }
}

void ExpectRegisteredTypesPass(std::string_view folder) {
    const std::string prefix = std::string(folder) + "/";
    size_t found = 0;
    for (const TypeInfo* type : TypeInfo::AllTypes()) {
        if (!type->SourceFile().starts_with(prefix)) continue;
        // Counted before the skip below, so enums, interfaces and types without a default
        // constructor count as found and still get the lookup by name.
        ++found;
        SCOPED_TRACE(type->FullName() + " (" + type->SourceFile() + ")");
        // Of two types registered under one full name, at least one would fail here, since the
        // lookup answers a single type.
        EXPECT_EQ(TypeInfo::Find(type->FullName()), type);
        if (type->IsEnum() || type->IsInterface() || !type->HasDefaultConstructor()) continue;
        const Box created = type->Create();
        // Asks the created value for its own type, which catches a creator registered under the
        // wrong type.
        const TypeInfo* createdType = TypeInfo::OfInstance(created);
        EXPECT_EQ(createdType, type);
    }
    EXPECT_GT(found, 0u) << "no type is registered from " << folder << "/";
}

} // namespace engine::testing
