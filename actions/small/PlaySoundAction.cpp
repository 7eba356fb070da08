/*
 * Starts the sound as a request begins and then completes that request, either within the same
 * call or from a coroutine that waits first. Without an injected sound player the action stays
 * silent but still completes.
 */
#include "actions/small/PlaySoundAction.h"

#include "actions/CommandWords.h"
#include "actors/modules/InjectAttribute.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

PlaySoundAction::PlaySoundAction() { set_Name(CommandWords::PlaySoundAction); }

void PlaySoundAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::FallbackSound});
    if (Delay <= 0.0f) {
        Complete(request);
        return;
    }
    // Everything the routine needs is passed as a parameter, not captured, so it lives in the
    // coroutine's own frame after Execute has returned.
    StartActionRoutine([](engine::Ref<PlaySoundAction> self, std::shared_ptr<Request> request, float delay) -> engine::Routine {
        co_yield engine::Box(CoroutineUtil::WaitForSeconds(delay));
        self->Complete(request);
    }(engine::Ref<PlaySoundAction>(this), request, Delay));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<PlaySoundAction>("skarvel.PlaySoundAction")
        .Base<ActorAction>()
        .Field("Delay", &PlaySoundAction::Delay)
        .Field("Sounds", &PlaySoundAction::Sounds, {.attributes = InjectAttribute::Mark()});
}
