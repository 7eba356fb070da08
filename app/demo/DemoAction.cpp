/*
 * Runs a command as a coroutine that poses the actor after each fixed step until its time is up,
 * then completes the request. Execute opens the request and starts the routine, Perform keeps the
 * clock, and the subclasses turn a progress from 0 to 1 into a height or a yaw.
 */
#include "app/demo/DemoAction.h"

#include <algorithm>

#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/time/Time.h"

namespace skarvel {

void DemoAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    LOG_INFO(this, "{0} starts {1}", Actor()->name(), request->Text());
    StartActionRoutine(Perform(request));
}

void DemoAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    LOG_INFO(this, "{0} ends {1}: {2}", Actor() ? Actor()->name() : std::string("nobody"), request->Text(),
             succeeded ? "succeeded" : "failed");
}

engine::Routine DemoAction::Perform(std::shared_ptr<Request> request) {
    Pose(0.0f);
    // With seconds at 0 or below the loop is skipped and the request completes at pose 0.
    for (float elapsed = 0.0f; elapsed < seconds;) {
        co_yield engine::WaitForFixedUpdate();
        // Ended from outside (interrupted or cancelled): the request is no longer ours to complete.
        if (!request->IsRunning()) co_return;
        elapsed += engine::Time::deltaTime();
        // Clamped because the last step can overshoot: 0.6 of 0.5 seconds would be 1.2.
        Pose(std::min(1.0f, elapsed / seconds));
    }
    Complete(request);
}

void HopAction::Pose(float progress) {
    const auto body = Actor()->transform();
    engine::Vector3 position = body->position();
    if (progress == 0.0f) groundY_ = position.y;
    // A parabola, 0 at both ends and highest halfway: 4 * 0.5 * 0.5 = 1, while a quarter of the
    // way gives 0.75.
    position.y = groundY_ + height * 4.0f * progress * (1.0f - progress);
    body->set_position(position);
}

void SpinAction::Pose(float progress) {
    // The rotation is replaced, not added to, so the spin starts and finishes facing yaw 0.
    Actor()->transform()->set_rotation(engine::Quaternion::Euler(engine::Vector3(0.0f, 360.0f * progress, 0.0f)));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<DemoAction>("skarvel.DemoAction")
        .Base<ActorAction>()
        .Field("seconds", &DemoAction::seconds);
    engine::Registration::Class<HopAction>("skarvel.HopAction").Base<DemoAction>().Field("height", &HopAction::height);
    engine::Registration::Class<SpinAction>("skarvel.SpinAction").Base<DemoAction>();
}
