#pragma once
// A play-animation request: the component the knock-back moves the actor away from, and a kept
// value. A plain command, an object or a position make one without a component.

#include <cstdint>

#include "actors/requests/Request.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class PlayAnimationRequest : public Request {
public:
    PlayAnimationRequest() = default;
    PlayAnimationRequest(const engine::Ref<engine::Component>& other, int32_t value) : Other(other), Value(value) {}
    explicit PlayAnimationRequest(const engine::Ref<engine::GameObject>&) {}
    explicit PlayAnimationRequest(const engine::Vector3&) {}

    engine::Ref<engine::Component> Other;
    int32_t Value = 0;
};

} // namespace skarvel
