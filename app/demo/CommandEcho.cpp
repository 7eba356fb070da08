/*
 * Makes input visible in the log through two independent components. CommandEcho answers a request
 * within a single call, from Begin to Complete, so it never stays busy across frames. DeviceEcho
 * learns of device changes through a handler, but finds profile changes by comparing the current
 * profile with the last one on each frame.
 */
#include "app/demo/CommandEcho.h"

#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "input/devices/InputDevices.h"

namespace skarvel {

void CommandEcho::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const auto& args = request->Args();
    // A request may come without arguments or with a first one of another type; x is then 0, which
    // also leaves the facing alone.
    const float x = args && !args->empty() && (*args)[0].Is<engine::Vector3>() ? (*args)[0].As<engine::Vector3>().x : 0.0f;
    LOG_INFO(this, "{0} {1} {2:F1} at {3:F2} s", Actor()->name(), request->Text(), x, engine::Time::time());
    // Only the sign of x matters: 0.5 turns the actor to 90 degrees and -0.5 to 270.
    if (turns && x != 0.0f)
        Actor()->transform()->set_rotation(engine::Quaternion::Euler(0.0f, x > 0.0f ? 90.0f : 270.0f, 0.0f));
    Complete(request);
}

void DeviceEcho::Start() {
    InputDevices::add_DeviceChanged(
        InputDevices::DeviceHandler::Bind<&DeviceEcho::OnDeviceChanged>(engine::Ref<DeviceEcho>(this)));
}

void DeviceEcho::Update() {
    const auto profile = InputDevices::CurrentProfile();
    // The flag lets the first frame report even when there is no profile, which would otherwise
    // equal the empty profile_.
    if (reported_ && profile == profile_) return;
    reported_ = true;
    profile_ = profile;
    LOG_INFO(this, "Profile: {0} at {1:F2} s", profile ? profile->profileName : std::string("none"),
             engine::Time::realtimeSinceStartup());
}

void DeviceEcho::OnDestroy() {
    // Binds the same method and object as Start did, so that the bus can match the handler to
    // remove. Left in place, it would outlive this component.
    InputDevices::remove_DeviceChanged(
        InputDevices::DeviceHandler::Bind<&DeviceEcho::OnDeviceChanged>(engine::Ref<DeviceEcho>(this)));
}

void DeviceEcho::OnDeviceChanged(const std::string& device) {
    LOG_INFO(this, "Device: {0} at {1:F2} s", device, engine::Time::realtimeSinceStartup());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<CommandEcho>("skarvel.CommandEcho").Base<ActorAction>().Field("turns", &CommandEcho::turns);
    engine::Registration::Class<DeviceEcho>("skarvel.DeviceEcho").Base<engine::MonoBehaviour>();
}
