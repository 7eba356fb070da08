/*
 * Holds the coroutine shared by DelayedActivation and EventActivator, which pass in their own
 * object references.
 */
#include "world/level/ActivationEffect.h"

#include "core/routines/CoroutineUtil.h"
#include "world/WorldWords.h"

namespace skarvel {

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the wait.
engine::Routine RunActivationEffect(engine::Ref<engine::MonoBehaviour> owner, ActivationTargets targets,
                                    bool destroyOwner) {
    if (targets.ActivateNow) targets.ActivateNow->SetActive(true);
    if (targets.Deactivate) targets.Deactivate->SetActive(false);
    if (targets.BroadcastTo)
        targets.BroadcastTo->BroadcastMessage(WorldWords::LevelEventMessage, engine::SendMessageOptions::DontRequireReceiver);
    // Without this object there is no wait, whatever Delay says.
    if (targets.ActivateLater) {
        co_yield CoroutineUtil::WaitForSeconds(targets.Delay);
        // Checked again, since the object may have been destroyed during the wait.
        if (targets.ActivateLater) targets.ActivateLater->SetActive(true);
    }
    if (destroyOwner && owner) engine::Object::Destroy(owner);
}

} // namespace skarvel
