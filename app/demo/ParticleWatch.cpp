/*
 * Adds up game time and, once per interval, logs the particle count and the top of the renderer's
 * bounds.
 */
#include "app/demo/ParticleWatch.h"

#include "core/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

void ParticleWatch::Update() {
    if (reports > 0 && count_ >= reports) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < interval) return;
    // Subtracted rather than zeroed, so the excess carries over: at interval 1, reaching 1.02
    // leaves 0.02 and the reports do not drift.
    elapsed_ -= interval;
    // Counted before the components are checked, so a turn with either missing still uses up a
    // report.
    ++count_;
    const auto system = GetComponent<engine::ParticleSystem>();
    const auto renderer = GetComponent<engine::ParticleSystemRenderer>();
    if (!system || !renderer) return;
    LOG_INFO(this, "{0}: {1} particles in the air, the highest at {2:F2}", name(), system->particleCount(),
             renderer->bounds().max().y);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::ParticleWatch>("skarvel.ParticleWatch")
        .Base<engine::MonoBehaviour>()
        .Field("interval", &skarvel::ParticleWatch::interval)
        .Field("reports", &skarvel::ParticleWatch::reports);
}
