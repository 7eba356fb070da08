#pragma once
// A scene, prefab or settings file that was rejected: which file, which object
// (a "/"-separated path from the file's top) and which field, with the reason.

#include <string>
#include <string_view>

#include "engine/content/ContentFolder.h"
#include "engine/content/ObjectPath.h"
#include "engine/lang/Exceptions.h"

namespace engine {

class SceneFileError : public FormatError {
public:
    SceneFileError(std::string file, std::string objectPath, std::string field, const std::string& reason)
        : FormatError(Describe(file, objectPath, field, reason)),
          file_(std::move(file)),
          objectPath_(std::move(objectPath)),
          field_(std::move(field)),
          reason_(reason) {}
    SceneFileError(std::string file, const ObjectPath& objectPath, std::string field, const std::string& reason)
        : SceneFileError(std::move(file), objectPath.Text(), std::move(field), reason) {}

    /// The content path of the rejected file.
    const std::string& file() const noexcept { return file_; }
    /// The object the error is in ("" when it is about the file as a whole).
    const std::string& objectPath() const noexcept { return objectPath_; }
    /// The field (or key) the error is in ("" when none).
    const std::string& field() const noexcept { return field_; }
    /// Why it was rejected.
    const std::string& reason() const noexcept { return reason_; }

    /// The whole text of a content file; a SceneFileError naming the file when it cannot be read.
    static std::string ReadFile(std::string_view contentPath) {
        try {
            return ContentFolder::ReadText(contentPath);
        } catch (const std::exception& error) {
            throw SceneFileError(std::string(contentPath), "", "", error.what());
        }
    }

private:
    static std::string Describe(const std::string& file, const std::string& objectPath, const std::string& field,
                                const std::string& reason) {
        std::string text = file;
        if (!objectPath.empty()) text += ": object '" + objectPath + "'";
        if (!field.empty()) text += ": field '" + field + "'";
        return text + ": " + reason;
    }

    std::string file_;
    std::string objectPath_;
    std::string field_;
    std::string reason_;
};

} // namespace engine
