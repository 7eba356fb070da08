#pragma once

#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "framework/tags/ITagSource.h"

namespace skarvel {

/// Tags set in the scene, for objects that are never group members.
class TagListSource : public engine::MonoBehaviour, public ITagSource {
public:
    std::vector<std::string> Tags;

    bool IsAlive() const override;
    std::vector<std::string> GetTags() const override { return Tags; }
    engine::Ref<engine::Transform> GetTransform() const override { return transform(); }
    /// Not a group member: the members below report a not-implemented error.
    const std::vector<engine::Ref<engine::Collider>>& GetColliders() override;
    engine::Vector3 Position() const override;
    float Radius() const override;
    void set_Radius(float value) override;
};

} // namespace skarvel
