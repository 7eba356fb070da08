#pragma once
// Assets of the content folder by content path, loaded once per play session and
// held here (engine references to them are weak): text files become TextAssets,
// prefab files a detached GameObject tree that Instantiate copies, material files
// ({"physicMaterial": {...}}) a PhysicMaterial.

#include <string_view>

#include "engine/object/Ref.h"

namespace engine {

class Assets {
public:
    /// The asset of a content file; IOError when missing, SceneFileError for a bad prefab,
    /// ArgumentError for a path outside the content folder.
    static Ref<Object> Load(std::string_view contentPath);
    /// How many assets are loaded.
    static size_t Count();
    /// Forgets every loaded asset.
    static void UnloadAll();
};

} // namespace engine
