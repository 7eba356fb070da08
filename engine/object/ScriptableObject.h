#pragma once
// An engine object that is not a component: a data asset of the game. Its stored
// fields come from its one registration; data-asset files (see DataAssetReader) fill
// them, and code creates fresh ones with CreateInstance.

#include <type_traits>

#include "engine/lang/Type.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class ScriptableObject : public Object {
public:
    ScriptableObject() = default;

    /// A new instance of a registered ScriptableObject class, kept until destroyed or the session ends.
    template <class T>
    static Ref<T> CreateInstance() {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "not a ScriptableObject");
        return CreateInstance(Type::Of<T>()).template As<T>();
    }
    /// The same by run-time type; ArgumentError when the type is not a creatable ScriptableObject class.
    static Ref<ScriptableObject> CreateInstance(Type type);
};

} // namespace engine
