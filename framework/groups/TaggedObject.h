#pragma once
// A scene object with one tag text, its colliders and a radius. While enabled it
// is a member of the object groups of its tags.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "framework/tags/ITagSource.h"

namespace skarvel {

class TaggedObject : public engine::MonoBehaviour, public ITagSource {
public:
    /// A tag or a tag list text, set in the scene; change it through SetTag.
    std::string Tag;
    /// The shared empty collider array.
    static const std::vector<engine::Ref<engine::Collider>>& EmptyColliders();

    /// Moves the object between groups at once, enabled or not.
    void SetTag(const std::string& text);

    bool IsAlive() const override;
    std::vector<std::string> GetTags() const override;
    engine::Ref<engine::Transform> GetTransform() const override { return transform(); }
    /// The colliders, rebuilt when one was destroyed; empty while the object is inactive.
    const std::vector<engine::Ref<engine::Collider>>& GetColliders() override;
    engine::Vector3 Position() const override;
    float Radius() const override { return radius_; }
    void set_Radius(float value) override { radius_ = value; }

    /// The body's colliders, else the object's collider, else none.
    virtual void RefreshColliders();
    /// Makes the next GetColliders rebuild the array.
    void InvalidateColliders() { colliders_.reset(); }
    /// The largest half-extent of the colliders' combined bounds; false without colliders.
    bool ComputeRadius();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// For subclasses that gather their colliders another way.
    void SetColliders(std::vector<engine::Ref<engine::Collider>> value) { colliders_ = std::move(value); }

private:
    std::optional<std::vector<engine::Ref<engine::Collider>>> colliders_;
    float radius_ = 0.0f;
};

} // namespace skarvel
