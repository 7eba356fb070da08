#pragma once
// Reads a stored field of a component from scene-file JSON: values by ValueReader,
// lists element by element, registered structs and shared objects as JSON objects
// of their stored fields (by JsonUtility's rules), object references through the
// caller. Run without an instance it only checks the JSON, so a file is rejected
// before any object exists.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/lang/Box.h"
#include "engine/reflection/ValueShape.h"

namespace engine {

class FieldInfo;

class StoredFieldReader {
public:
    /// Turns the JSON of one reference into the boxed reference for a Ref of that shape
    /// (ArgumentError when it does not fit).
    using ReadReference = std::function<Box(const nlohmann::json& value, const ValueShape& reference)>;

    /// Reads the field into instance (a pointer to the field's declaring type), or only checks
    /// the JSON when instance is null. ArgumentError names the member inside the field
    /// ("hits[1].damage: expected a number"); NotSupportedError for types files cannot hold.
    static void Read(const FieldInfo& field, void* instance, const nlohmann::json& value,
                     const ReadReference& readReference);
};

} // namespace engine
