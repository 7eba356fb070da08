#pragma once
// Builds the objects a SceneDescription describes: detached from every scene and
// so inactive, with their fields set and references resolved. Nothing runs yet;
// Awake and OnEnable come when the caller puts the roots into a scene. A problem
// throws SceneFileError and the half-built objects are dropped unseen.

#include <memory>
#include <vector>

#include "engine/content/SceneDescription.h"

namespace engine {

class GameObject;

class SceneBuilder {
public:
    /// The root objects of the description, in order.
    static std::vector<std::shared_ptr<GameObject>> Build(const SceneDescription& description);
};

} // namespace engine
