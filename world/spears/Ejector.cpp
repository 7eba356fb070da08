/*
 * Start runs one coroutine that waits, sorts the remaining spawn points by x and fires an instance
 * of the prefab from each. The spears share one hit set, so a body struck by one is passed over by
 * the others. The coroutine holds the launcher as a Ref and tests it after each wait, since it may
 * be gone by then.
 */
#include "world/spears/Ejector.h"

#include <algorithm>
#include <memory>

#include "audio/sounds/SoundDefinition.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "world/WorldWords.h"
#include "world/spears/StickingBody.h"

namespace skarvel {

using engine::Ref;
using engine::Transform;

void Ejector::Start() { StartCoroutine(Volley(Ref<Ejector>(this))); }

engine::Routine Ejector::Volley(Ref<Ejector> self) {
    co_yield CoroutineUtil::WaitForSeconds(self->Delay);
    if (!self) co_return;
    std::vector<Ref<Transform>> points;
    // Empty points are dropped before the sort, whose comparison reads positions.
    for (const auto& point : self->SpawnPoints)
        if (point) points.push_back(point);
    std::stable_sort(points.begin(), points.end(), [](const Ref<Transform>& a, const Ref<Transform>& b) {
        return a->position().x < b->position().x;
    });
    const auto hitSet = std::make_shared<StickingBody::BodySet>();
    // With no points this wraps round, but the loop then does not run and the value is not used.
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < points.size(); ++i) {
        const Ref<Transform>& point = points[i];
        // Four points give -1, 0, 0, 1; a single point counts as the first and gets -1.
        const int32_t side = i == 0 ? -1 : (i == last ? 1 : 0);
        SoundDefinition::Play(self, WorldWords::SpearLaunchSound, 1.0f, 1.0f);
        if (self->Prefab) {
            const auto instance = engine::Object::Instantiate(self->Prefab, point->position(), point->rotation());
            const float speed = self->Speed + engine::Random::Range(-10.0f, 10.0f);
            if (const auto spear = instance->GetComponent<StickingBody>())
                spear->Launch(hitSet, side, point->TransformDirection(engine::Vector3::up()) * speed);
        }
        engine::Object::Destroy(point->gameObject());
    }
    co_yield CoroutineUtil::WaitForSeconds(5.0f);
    if (self) engine::Object::Destroy(self->gameObject());
}

} // namespace skarvel

RTTR_REGISTRATION {
    using skarvel::Ejector;
    engine::Registration::Class<Ejector>("skarvel.Ejector")
        .Base<engine::Object>()
        .Field("Prefab", &Ejector::Prefab)
        .Field("SpawnPoints", &Ejector::SpawnPoints)
        .Field("Delay", &Ejector::Delay)
        .Field("Speed", &Ejector::Speed);
}
