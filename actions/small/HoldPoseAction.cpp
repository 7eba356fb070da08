/*
 * Plays an animation for as long as the request runs and slot 1 stays occupied. Execute starts the
 * Hold routine, which stores the playback on the request and then polls; End uses that handle to
 * stop the animation.
 */
#include "actions/small/HoldPoseAction.h"

#include "actions/CommandWords.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

HoldPoseAction::HoldPoseAction() {
    set_Name(CommandWords::HoldPose);
    Animation.SlotId = 2;
    Animation.Choices.push_back(AnimationChoice{.ClipName = std::string(CommandWords::HoldPoseClip)});
}

void HoldPoseAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(Hold(engine::Ref<HoldPoseAction>(this), request));
}

void HoldPoseAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    InterruptibleAction::End(request, succeeded);
    // Runs for success and failure alike. Playback is empty if nothing was started, so both are
    // checked.
    if (Animations && request->Playback) Animations->Stop(request->Playback);
}

engine::Routine HoldPoseAction::Hold(engine::Ref<HoldPoseAction> self, std::shared_ptr<Request> request) {
    if (self->Animations) request->Playback = self->Animations->PlayWithMode(self->Animation, true);
    for (;;) {
        // Checked first after every resume, so a request that ended meanwhile is not cancelled
        // again.
        if (!request->IsRunning()) co_return;
        // A missing attachment module counts as an empty slot, which cancels on the first pass.
        if (!self->Attachments || !self->Attachments->IsAttached(1)) {
            self->Cancel(request);
            co_return;
        }
        co_yield nullptr;
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<HoldPoseAction>("skarvel.HoldPoseAction")
        .Base<InterruptibleAction>()
        .Field("Animation", &HoldPoseAction::Animation)
        .Field("Animations", &HoldPoseAction::Animations, inject)
        .Field("Attachments", &HoldPoseAction::Attachments, inject);
}
