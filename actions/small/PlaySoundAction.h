#pragma once
// Plays its sound and completes, at once or after a delay.

#include <memory>

#include "actions/base/ActorAction.h"
#include "audio/actor/ActorSoundPlayer.h"

namespace skarvel {

class PlaySoundAction : public ActorAction {
public:
    PlaySoundAction();

    float Delay = 0.0f;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
