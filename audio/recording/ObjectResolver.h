#pragma once
// How a recording's reader turns a recorded object name back into an object.

#include <functional>
#include <string>

#include "core/io/StreamUtil.h"
#include "engine/io/BinaryReader.h"
#include "engine/lang/Type.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace skarvel {

/// The object of the expected type with the recorded name, or none.
using ObjectResolver = std::function<engine::Ref<engine::Object>(const engine::Type& expected, const std::string& name)>;

/// An object reference read back through resolve; without a resolver a named reference is an error.
template <class T>
engine::Ref<T> ReadObjectRef(engine::BinaryReader& reader, const ObjectResolver& resolve) {
    std::function<engine::Ref<T>(const std::string&)> byName;
    if (resolve)
        byName = [&resolve](const std::string& name) {
            return resolve(engine::Type::Of<T>(), name).template As<T>();
        };
    return StreamUtil::ReadObjectReference<T>(reader, byName);
}

} // namespace skarvel
