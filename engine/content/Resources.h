#pragma once
// Assets under the content folder's "resources" folder by path, as the engine's
// Resources finds them: "texts/intro" is resources/texts/intro.<any extension>.

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/object/AssetStore.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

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
    /// Every live T the session holds: loaded content assets (a prefab by its root's component),
    /// assets made by code, then components of the loaded scenes.
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfTypeAll() {
        std::vector<Ref<T>> found;
        const auto add = [&found](const Ref<Object>& object) {
            if (auto typed = object.template As<T>()) {
                found.push_back(typed);
            } else if constexpr (std::is_base_of_v<Component, T>) {
                if (auto root = object.template As<GameObject>())
                    if (auto component = root->template GetComponent<T>()) found.push_back(component);
            }
        };
        for (const auto& asset : Assets::All()) add(asset);
        for (const auto& asset : AssetStore::All()) add(asset);
        if constexpr (std::is_base_of_v<Component, T>)
            for (const auto& object : Object::FindObjectsOfType<T>()) found.push_back(object);
        return found;
    }
};

} // namespace engine
