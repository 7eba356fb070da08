#pragma once
// The demo's director: greets the player, waits a moment on the intro scene and
// then loads the next scene over a few frames, surviving the change.

#include <string>

#include "engine/content/TextAsset.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class Director : public engine::MonoBehaviour {
public:
    /// The scene to load after the intro.
    std::string nextScene;
    /// Seconds of game time on the intro before the load starts.
    float introSeconds = 1.0f;
    /// The greeting shown at start.
    engine::Ref<engine::TextAsset> welcome;

    void Start() override;

private:
    engine::Routine PlayIntro();
};

} // namespace skarvel
