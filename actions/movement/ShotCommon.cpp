/*
 * Stateless helpers for shooting actions; the recoil is only computed here and left for the caller
 * to apply.
 */
#include "actions/movement/ShotCommon.h"

#include <string>

#include "actions/CommandWords.h"
#include "actions/base/ActorAction.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "engine/math/Quaternion.h"

namespace skarvel::Shots {

AnimationChoiceList DefaultAnimations() {
    AnimationChoiceList list;
    list.SlotId = 8;
    for (const char* clip : {CommandWords::ShootClipA, CommandWords::ShootClipB, CommandWords::ShootClipC})
        list.Choices.push_back(AnimationChoice{true, std::string(clip), 1.0f});
    return list;
}

// Returns null without a sound player, so callers test the result before stopping it.
std::shared_ptr<SoundSettings> PlayCharge(ActorSoundPlayer* sounds, const ActorAction& action) {
    if (!sounds) return nullptr;
    return sounds->PlayDescriptorPrefixed(CommandWords::ChargeSuffix, action, {CommandWords::FallbackSound});
}

// A projectile with no handler for the message is accepted silently.
void Announce(const engine::Ref<engine::GameObject>& projectile, const engine::Ref<engine::GameObject>& shooter) {
    projectile->SendMessage(CommandWords::ShooterMessage, engine::Box(shooter),
                            engine::SendMessageOptions::DontRequireReceiver);
}

// LookRotation turns z onto the shot. Recoil (2, 1) on a shot along +x gives (-2, 1, 0).
engine::Vector3 Recoil(const engine::Vector2& recoil, const engine::Vector3& along) {
    return engine::Quaternion::LookRotation(along) * engine::Vector3(0.0f, recoil.y, -recoil.x);
}

} // namespace skarvel::Shots
