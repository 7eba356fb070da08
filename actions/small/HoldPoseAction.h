/*
 * An interruptible action split between a polling routine and an End override, with the request
 * carrying the playback handle between them.
 */
#pragma once
// Keeps a pose playing while the actor holds an object in slot 1.

#include <memory>

#include "actions/attachment/AttachmentModule.h"
#include "actions/base/InterruptibleAction.h"
#include "bodies/animation/AnimationController.h"
#include "engine/routine/Routine.h"

namespace skarvel {

class HoldPoseAction : public InterruptibleAction {
public:
    HoldPoseAction();

    AnimationChoiceList Animation;
    std::shared_ptr<AnimationController> Animations;
    std::shared_ptr<AttachmentModule> Attachments;

    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;

private:
    // Static with handles passed by value, so the suspended coroutine keeps its own copies and no
    // bare this pointer.
    static engine::Routine Hold(engine::Ref<HoldPoseAction> self, std::shared_ptr<Request> request);
};

} // namespace skarvel
