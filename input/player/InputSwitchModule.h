#pragma once
// The actor's input switch: while off, the player's input drives nothing. Other parts of
// the game switch it to take control away from the player.

#include "actors/modules/ActorModule.h"

namespace skarvel {

class InputSwitchModule : public ActorModule {
public:
    bool Enabled = true;
};

} // namespace skarvel
