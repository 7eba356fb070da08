#pragma once

#include <memory>
#include <string>

#include "engine/object/Ref.h"

namespace skarvel {

class ActorRoot;
class ICommandHandler;

/// What the command runner asks for the handler of a command text.
class ICommandProvider {
public:
    virtual ~ICommandProvider() = default;
    /// The handler of the text's command word (the text before the first ':'), or null.
    virtual std::shared_ptr<ICommandHandler> FindHandler(const std::string& text, const engine::Ref<ActorRoot>& actor) = 0;
};

} // namespace skarvel
