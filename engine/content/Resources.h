#pragma once
// Assets under the content folder's "resources" folder by path, as the engine's
// Resources finds them: "texts/intro" is resources/texts/intro.<any extension>.

#include <string_view>

#include "engine/object/Ref.h"

namespace engine {

class Resources {
public:
    /// The asset at path, or null when there is none (or the path leaves the folder).
    static Ref<Object> Load(std::string_view path);
    /// The asset at path as a T, or null when there is none or it is not a T.
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Load(path).template As<T>();
    }
};

} // namespace engine
