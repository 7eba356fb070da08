#pragma once
// Data-asset files: a ScriptableObject's stored fields in JSON, under the content
// folder's resources (loaded through Assets, so once per play session):
//
//   {"asset": "skarvel.InputProfile",
//    "fields": {"profileName": "Pad", "matchRules": [{"joystickName": "Pad", "platformMask": 8}]}}
//
// "asset" is the full name of a registered ScriptableObject class; "fields" holds its
// stored fields by name, with the values scene files write (nested records as objects,
// lists as arrays). References in it name other assets by content path ({"asset": "path"})
// or are null. Fields left out keep the class's defaults; the asset's name is the file
// name without its extension. A file with an unknown key, type or field, or a value that
// does not fit, is rejected whole with a SceneFileError naming the file and the field.

#include <memory>
#include <string>
#include <string_view>

#include "engine/object/ScriptableObject.h"

namespace engine {

class DataAssetReader {
public:
    /// The asset described by the text of a data-asset file at contentPath.
    static std::shared_ptr<ScriptableObject> Parse(const std::string& contentPath, std::string_view text);
};

} // namespace engine
