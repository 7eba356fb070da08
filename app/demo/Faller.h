#pragma once
// A demo prop that drops under the project's gravity and reports when it lands.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class Faller : public engine::MonoBehaviour {
public:
    /// Height at which the prop comes to rest.
    float restHeight = 0.0f;
    /// Share of the speed kept on each bounce (0: none).
    float bounciness = 0.0f;

    void FixedUpdate() override;

private:
    float velocity_ = 0.0f;
    int bounces_ = 0;
    bool resting_ = false;
};

} // namespace skarvel
