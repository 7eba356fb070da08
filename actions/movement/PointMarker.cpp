/*
 * Tells whether a position is allowed, by comparing its side of the marker with the forbidden one.
 */
#include "actions/movement/PointMarker.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"

namespace skarvel {

// With the marker at x 5 and Side -1, x 3 is refused while 5 and 8 are allowed. Height is ignored.
bool PointMarker::Allows(bool holding, const engine::Vector3& position) const {
    if (OnlyWhileHolding && !holding) return true;
    return engine::Mathf::Sign(position.x - transform()->position().x) != static_cast<float>(Side);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<PointMarker>("skarvel.PointMarker")
        .Base<engine::MonoBehaviour>()
        .Field("Side", &PointMarker::Side)
        .Field("OnlyWhileHolding", &PointMarker::OnlyWhileHolding);
}
