#pragma once
// A demo stand-in for the achievement service: a trigger listener that reports each key.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class AchievementLog : public engine::MonoBehaviour {
public:
    /// Registers the listener with the scene's trigger dispatcher.
    void Start() override;
};

} // namespace skarvel
