#pragma once
// The demo's director: greets the player, waits a moment on the intro scene and
// then loads the next scene over a few frames, surviving the change; there it gives
// an actor of the new scene its commands.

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
    /// The object of the next scene whose actor is given the commands.
    std::string commandActor;
    /// The command text that actor runs, once the scene is ready.
    std::string commands;
    /// Seconds of game time in the next scene before the commands are given.
    float commandDelay = 0.5f;
    /// A sound of the director's own object, played once when the next scene is ready; empty for none.
    std::string arrivalSound;

    void Start() override;

private:
    engine::Routine PlayIntro();
    void PlayArrivalSound();
};

} // namespace skarvel
