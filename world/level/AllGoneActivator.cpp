/*
 * Hides a reward at the start and brings it back once a list of objects is used up. Start checks
 * the setup, Update shortens Items until it is empty, and ShowReward does the delayed part.
 * Running ends the watch for good, whether by success or by loss of the guard.
 */
#include "world/level/AllGoneActivator.h"

#include "core/log/Log.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/reflection/Registration.h"
#include "world/WorldWords.h"

namespace skarvel {

using engine::Ref;

void AllGoneActivator::Start() {
    // The first problem in this order is the one reported.
    const char* error = Items.empty() ? WorldWords::AllGoneNoItems
                        : !Reward     ? WorldWords::AllGoneNoReward
                        : !Guard      ? WorldWords::AllGoneNoGuard
                                      : nullptr;
    if (error) {
        LOG_ERROR(Ref<AllGoneActivator>(this), error);
        set_enabled(false);
        return;
    }
    Reward->SetActive(false);
}

void AllGoneActivator::Update() {
    if (!Running) return;
    // Tested before the items, so losing the guard and the last item together gives no reward.
    if (!Guard) {
        Running = false;
        return;
    }
    // Removal is final: an item that was inactive once, even through its parent, isn't waited for
    // if it comes back.
    std::erase_if(Items, [](const Ref<engine::GameObject>& item) { return !item || !item->activeInHierarchy(); });
    if (!Items.empty()) return;
    Running = false;
    StartCoroutine(ShowReward(Ref<AllGoneActivator>(this)));
}

engine::Routine AllGoneActivator::ShowReward(Ref<AllGoneActivator> self) {
    co_yield CoroutineUtil::WaitForSeconds(kRewardDelay);
    // Any of the three may have been destroyed during the delay.
    if (self && self->Guard && self->Reward) self->Reward->SetActive(true);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::AllGoneActivator;
    engine::Registration::Class<AllGoneActivator>("skarvel.AllGoneActivator")
        .Base<engine::Object>()
        .Field("Items", &AllGoneActivator::Items)
        .Field("Guard", &AllGoneActivator::Guard)
        .Field("Reward", &AllGoneActivator::Reward)
        .Field("Running", &AllGoneActivator::Running);
}
