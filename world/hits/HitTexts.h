#pragma once
// The fixed texts of the hit path.

#include <array>

#include "framework/messages/MessageRouter.h"
#include "framework/tags/Tags.h"

namespace skarvel {

struct HitTexts {
    /// The loss sound shares its name with the message router's host object.
    static constexpr const char* LossSound = MessageRouter::kObjectName;
    static constexpr const char* GainSound = "Heal";
    /// The key of the hit event on the actor's bus; not in the actor-event table.
    static constexpr const char* HitEvent = "HitResponse.Hit";
    /// An actor with one of these tags shows the scene's hit effect when it loses health.
    static constexpr std::array<const char*, 5> EffectTags = {Tags::Creature, Tags::Walker, Tags::Flyer, Tags::Swimmer,
                                                             Tags::Crawler};
};

} // namespace skarvel
