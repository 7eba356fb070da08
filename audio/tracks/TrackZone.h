#pragma once
// Plays its object's sound while objects with one of its tags are inside its trigger
// volume: on the zone itself, or as a track on a named channel.

#include <string>

#include "audio/sounds/SoundDefinition.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class TrackZone : public engine::MonoBehaviour {
public:
    /// Empty: the sound plays on the zone itself.
    std::string Channel;
    /// The track has no owner, so any global request for the same settings matches it.
    bool Global = false;
    /// Tags of the objects that start and stop the sound.
    std::string Tags;
    float MinDuration = 0.0f;

    void Start() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;

private:
    bool Concerns(const engine::Ref<engine::Collider>& other) const;
    engine::Ref<engine::Component> TrackOwner();

    engine::Ref<SoundDefinition> definition_;
};

} // namespace skarvel
