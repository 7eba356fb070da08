#pragma once
// Reads scene files ({"objects": [...]}) and prefab files ({"prefab": {...}})
// into a checked SceneDescription. Any problem throws SceneFileError naming the
// file, the object path and the field; nothing is built from a rejected file.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/SceneDescription.h"

namespace engine {

class SceneFileReader {
public:
    /// The most levels objects nest in a file, counted through prefab instances (a root is level 1);
    /// a deeper object is refused.
    static constexpr int kMaxDepth = 256;

    /// Reads a scene file of the content folder.
    static SceneDescription ReadScene(std::string_view contentPath);
    /// Reads a prefab file of the content folder (one root object).
    static SceneDescription ReadPrefab(std::string_view contentPath);
    /// Reads scene text as if it were the named file (prefabs it uses come from the content folder).
    static SceneDescription ParseScene(std::string_view fileName, std::string_view text);
    /// Reads prefab text as if it were the named file.
    static SceneDescription ParsePrefab(std::string_view fileName, std::string_view text);

    /// A reference's JSON: null, {"ref": id}, {"ref": id, "path": "inside/the/object"} (an object
    /// inside a prefab instance, by the instance's id) or {"asset": "path"}; ArgumentError otherwise.
    static ReferenceDescription ReadReference(const nlohmann::json& value, int32_t scope);
    /// The object at a "/"-separated path of names below root ("" for root), or null.
    static const ObjectDescription* FindPath(const ObjectDescription& root, std::string_view path);
    /// The object of that id (or prefab instance id) in a file's id space, or null.
    static const ObjectDescription* FindObject(const std::vector<ObjectDescription>& roots, int32_t scope, int64_t id);
};

} // namespace engine
