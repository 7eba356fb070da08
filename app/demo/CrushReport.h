#pragma once
// The crush demo's script: at a set time it breaks a chain at one of its links, and it
// says what follows on the watched actors: the link gone, the commands they start, the
// codes they receive, their health, their sounds and their locks; and where a prop comes
// to rest, in the world and on the main camera's screen.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class ActorRoot;

class CrushReport : public engine::MonoBehaviour {
public:
    /// The link that is sent the break message.
    engine::Ref<engine::GameObject> link;
    /// Seconds of game time before the break.
    float breakTime = 1.0f;
    /// The actors whose events are reported.
    std::vector<engine::Ref<engine::GameObject>> actors;
    /// The prop whose resting place is reported once it has been still for a while.
    engine::Ref<engine::GameObject> prop;
    float restSeconds = 0.5f;

    void Update() override;

private:
    void Watch(const engine::Ref<ActorRoot>& actor);
    /// Reports each of the actors' sounds that started or stopped since the last frame.
    void ReportSounds();
    /// Reports the prop's bounds once it has lain still for restSeconds.
    void ReportRest(float now);

    struct Sound {
        engine::Ref<ActorRoot> actor;
        std::string name;
        bool playing = false;
    };
    std::vector<engine::Ref<ActorRoot>> watched_;
    std::vector<Sound> sounds_;
    std::string linkName_;
    float stillSince_ = -1.0f;
    bool rested_ = false;
    bool watching_ = false;
    bool sent_ = false;
    bool broken_ = false;
};

} // namespace skarvel
