/*
 * Creates data assets from a run-time type, checking the registered type information before
 * construction and the resulting object after it.
 */
#include "engine/object/ScriptableObject.h"

#include "engine/lang/Exceptions.h"
#include "engine/object/AssetStore.h"
#include "engine/reflection/Registration.h"

namespace engine {

Ref<ScriptableObject> ScriptableObject::CreateInstance(Type type) {
    const TypeInfo* info = TypeInfo::Find(type);
    if (!info || !info->IsAssignableTo(TypeInfo::Of<ScriptableObject>()) || !info->HasDefaultConstructor())
        throw ArgumentError("'" + type.FullName() + "' is not a ScriptableObject class that can be created", "type");
    auto created = std::dynamic_pointer_cast<ScriptableObject>(info->CreateObject());
    if (!created) throw ArgumentError("'" + type.FullName() + "' did not create a ScriptableObject", "type");
    // The store must take ownership before returning: the Ref is only a weak handle, and the local
    // shared pointer ends with this function.
    AssetStore::Keep(created);
    return Ref<ScriptableObject>(created.get());
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::ScriptableObject>("engine.ScriptableObject").Base<engine::Object>();
}
