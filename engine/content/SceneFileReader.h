#pragma once
// Reads scene files ({"objects": [...]}) and prefab files ({"prefab": {...}})
// into a checked SceneDescription. Any problem throws SceneFileError naming the
// file, the object path and the field; nothing is built from a rejected file.

#include <string>
#include <string_view>

#include "engine/content/SceneDescription.h"

namespace engine {

class SceneFileReader {
public:
    /// Reads a scene file of the content folder.
    static SceneDescription ReadScene(std::string_view contentPath);
    /// Reads a prefab file of the content folder (one root object).
    static SceneDescription ReadPrefab(std::string_view contentPath);
    /// Reads scene text as if it were the named file (prefabs it uses come from the content folder).
    static SceneDescription ParseScene(std::string_view fileName, std::string_view text);
    /// Reads prefab text as if it were the named file.
    static SceneDescription ParsePrefab(std::string_view fileName, std::string_view text);
};

} // namespace engine
