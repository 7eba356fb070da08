#pragma once
// The base of the actions that only run other commands: their requests are plain ones,
// made without a search for a constructor that fits the arguments.

#include "actions/base/ActorAction.h"

namespace skarvel {

class ActorActionGroup : public ActorAction {
protected:
    ActorActionGroup();
};

} // namespace skarvel
