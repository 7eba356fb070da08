#pragma once
// A scene or prefab file after reading and checking, before any object exists:
// the object tree with its components, converted field values and unresolved
// references. Prefab instances are already expanded, overrides applied.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/ObjectPath.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/lang/Box.h"

namespace engine {

struct ComponentInfo;

/// A reference written in a file: a local id in one file's id space, an asset path, or null.
struct ReferenceDescription {
    int32_t scope = 0;   ///< which file instance the id belongs to
    int64_t id = 0;      ///< 0 for null and for assets
    std::string path;    ///< with the id of a prefab instance: the object's path inside it ("" for its root)
    bool inPrefab = false;  ///< whether the reference goes through a prefab instance's path
    std::string asset;   ///< content path of an asset, or empty
};

struct FieldDescription {
    const FieldInfo* field = nullptr;
    std::string file;   ///< the file that set the value (a scene overriding a prefab's field)
    int32_t scope = 0;  ///< the id space of the references in the value
    std::shared_ptr<const nlohmann::json> value;  ///< checked against the field's type; read when built
};

struct ComponentDescription {
    const TypeInfo* type = nullptr;
    const ComponentInfo* info = nullptr;
    int64_t id = 0;
    std::optional<bool> enabled;
    std::vector<FieldDescription> fields;
};

struct ObjectDescription {
    std::string name;
    std::string tag = "Untagged";
    int32_t layer = 0;
    bool active = true;
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
    int64_t id = 0;
    int32_t scope = 0;
    /// Other (scope, id) pairs naming the object: a prefab instance's id in the file that places it.
    std::vector<std::pair<int32_t, int64_t>> aliases;
    std::string file;  ///< the file the object comes from
    ObjectPath path;   ///< "/"-separated names from that file's top
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
};

struct SceneDescription {
    std::string file;
    std::vector<ObjectDescription> roots;
};

} // namespace engine
