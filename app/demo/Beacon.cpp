#include "app/demo/Beacon.h"

#include "core/log/Log.h"
#include "engine/content/ComponentType.h"
#include "engine/time/Time.h"

namespace skarvel {

namespace {
[[maybe_unused]] const bool registered = [] {
    engine::ComponentTypes::Register<Beacon>("skarvel.Beacon")
        .Field("interval", &Beacon::interval)
        .Field("message", &Beacon::message)
        .Field("pulses", &Beacon::pulses)
        .Field("watched", &Beacon::watched);
    return true;
}();
} // namespace

void Beacon::Start() {
    if (watched) LOG_INFO(this, "{0} watches {1}", name(), watched->name());
}

void Beacon::Update() {
    if (pulses > 0 && count_ >= pulses) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < interval) return;
    elapsed_ -= interval;
    ++count_;
    const float height = watched ? watched->transform()->position().y : 0.0f;
    LOG_INFO(this, "{0} #{1}: watched object at height {2:F2}", message, count_, height);
}

} // namespace skarvel
