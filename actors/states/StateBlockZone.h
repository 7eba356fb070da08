#pragma once
// A trigger volume of the level that, while an actor is inside, blocks the state entries
// whose parts carry given tags, and adds its own parts to one state of the actor,
// blocked while the actor is out of contact with the zone.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class ActorCondition;
class ActorPart;
class ActorRoot;

class StateBlockZone : public engine::MonoBehaviour {
public:
    static constexpr const char* kDefaultStateName = "Zone";

    /// The tag (or comma-separated tags) a collider's object carries to count as an actor entering.
    std::string ActorTag;
    /// The tags of the parts to block, one text.
    std::string PartTagsText;
    /// The state that receives the zone's own parts.
    std::string StateName = kDefaultStateName;
    std::vector<engine::Ref<ActorPart>> AddedParts;
    /// PartTagsText split when the zone wakes.
    std::vector<std::string> PartTags;
    /// The actors inside now.
    std::vector<engine::Ref<ActorRoot>> Inside;

    void Awake() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;
    void OnDisable() override;

    /// Blocks (inside) or releases the actor's tagged entries; inside also adds the zone's parts.
    void Apply(const engine::Ref<ActorRoot>& actor, bool inside);
    /// Whether the condition is a contact condition with this zone's collider.
    bool IsOwnCondition(const std::shared_ptr<ActorCondition>& condition) const;

private:
    engine::Ref<ActorRoot> ActorOf(const engine::Ref<engine::Collider>& collider) const;
    std::shared_ptr<ActorCondition> NewContact(bool whenInside) const;
};

} // namespace skarvel
