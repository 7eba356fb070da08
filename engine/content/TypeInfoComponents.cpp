// Component classes registered with the run-time type registry answer scene files
// too: the first time a file names one, its stored fields become a ComponentType.

#include <mutex>

#include "engine/content/ComponentType.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Getters hold a const Component, but Ref<Object> takes a mutable pointer, hence the cast. The box
// refers to the component itself, so writes through it reach the real object.
Box Self(const Component& component) { return Box(Ref<Object>(const_cast<Component*>(&component))); }

// The engine's own classes by C++ casts (the registry may not list them), game classes by the registry.
bool Accepts(std::type_index target, Object& object) {
    if (target == typeid(Object) || target == std::type_index(typeid(object))) return true;
    if (target == typeid(GameObject)) return dynamic_cast<GameObject*>(&object) != nullptr;
    if (target == typeid(Component)) return dynamic_cast<Component*>(&object) != nullptr;
    if (target == typeid(Transform)) return dynamic_cast<Transform*>(&object) != nullptr;
    if (target == typeid(Behaviour)) return dynamic_cast<Behaviour*>(&object) != nullptr;
    if (target == typeid(MonoBehaviour)) return dynamic_cast<MonoBehaviour*>(&object) != nullptr;
    // Both classes must be in the registry for a game class to match; if either is not registered,
    // the object is refused.
    const TypeInfo* wanted = TypeInfo::Find(Type(target));
    const TypeInfo* actual = TypeInfo::Find(Type::OfDynamic(object));
    return wanted && actual && actual->IsAssignableTo(*wanted);
}

ComponentField FieldOf(const FieldInfo& info) {
    ComponentField field;
    field.name = info.Name();
    const ValueShape& shape = info.Shape();
    // The lambdas below keep this pointer rather than a copy, so the FieldInfo must live as long
    // as the ComponentType built from it.
    const FieldInfo* source = &info;
    if (shape.kind == ShapeKind::List && shape.element->kind == ShapeKind::Reference) {
        field.kind = FieldKind::ReferenceList;
        field.type = shape.element->elementType;
        // Lists are written element by element through the field's address.
        field.setList = [source](Component& c, const std::vector<Box>& values) {
            auto instance = source->DeclaringType().InstancePointer(Self(c), true);
            void* list = source->AddressIn(instance.get());
            const ValueShape& shape = source->Shape();
            // The list takes its final length first, because at() needs an element to write to.
            // Storing 2 values in a list of 5 leaves 2 elements; an empty vector empties the list.
            shape.resize(list, values.size());
            for (size_t i = 0; i < values.size(); ++i) shape.element->set(shape.at(list, i), values[i]);
        };
        field.getList = [source](const Component& c) {
            auto instance = source->DeclaringType().InstancePointer(Self(c), false);
            const void* list = source->AddressIn(instance.get());
            const ValueShape& shape = source->Shape();
            std::vector<Box> values;
            for (size_t i = 0; i < shape.size(list); ++i) values.push_back(shape.element->get(shape.at(list, i)));
            return values;
        };
    } else {
        // A list whose elements are not references also lands here: it is a Value of the whole
        // list's type, read and written in one piece.
        field.kind = shape.kind == ShapeKind::Reference ? FieldKind::Reference : FieldKind::Value;
        field.type = shape.kind == ShapeKind::Reference ? shape.elementType : shape.type;
        field.set = [source](Component& c, const Box& value) { source->SetValue(Self(c), value); };
        field.get = [source](const Component& c) { return source->GetValue(Self(c)); };
    }
    if (field.kind != FieldKind::Value) {
        // Copied to a local so that the lambda does not depend on field, which is moved away when
        // the type is stored.
        const std::type_index target = field.type;
        field.accepts = [target](Object& object) { return Accepts(target, object); };
    }
    return field;
}

// Only classes the runtime knows as components (and so can create with their callbacks).
const ComponentType* Resolve(std::string_view name) {
    // The name is tried with Find first, and FindSimple is only the fallback.
    const TypeInfo* info = TypeInfo::Find(name);
    if (!info) info = TypeInfo::FindSimple(name);
    if (!info || !info->IsEngineObject()) return nullptr;
    const std::type_index type = info->GetType().Index();
    const ComponentInfo* component = ComponentInfo::Find(type);
    if (!component || !component->create) return nullptr;
    // A class already described, perhaps under its other name, is returned as it is, so it is not
    // added a second time.
    if (const ComponentType* known = ComponentTypes::Find(type)) return known;
    ComponentType described;
    described.fullName = info->FullName();
    described.type = type;
    described.info = [component]() -> const ComponentInfo& { return *component; };
    for (const FieldInfo* field : info->SerializedFields()) described.fields.push_back(FieldOf(*field));
    return &ComponentTypes::Add(std::move(described));
}

// The initialiser runs when the program's static objects are set up, which installs Resolve
// without anyone calling it. The bool exists only to make that happen.
[[maybe_unused]] const bool installed = [] {
    ComponentTypes::SetResolver(&Resolve);
    return true;
}();

} // namespace

} // namespace engine
