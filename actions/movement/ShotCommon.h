#pragma once
// What the two shooting actions share: their default word and clips, the charge sound,
// the projectile's ignores and message, and the recoil along the shot.

#include <memory>

#include "bodies/animation/AnimationChoice.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace skarvel {

class ActorAction;
class ActorSoundPlayer;
class SoundSettings;

namespace Shots {

/// The three default clips in animation slot 8.
AnimationChoiceList DefaultAnimations();
/// The charge sound of the action, played while the shot winds up.
std::shared_ptr<SoundSettings> PlayCharge(ActorSoundPlayer* sounds, const ActorAction& action);
/// Tells the projectile who fired it.
void Announce(const engine::Ref<engine::GameObject>& projectile, const engine::Ref<engine::GameObject>& shooter);
/// (0, recoil y, -recoil x) turned to look along the shot: backwards along it and up.
engine::Vector3 Recoil(const engine::Vector2& recoil, const engine::Vector3& along);

} // namespace Shots
} // namespace skarvel
