#pragma once

#include <memory>
#include <typeindex>

#include "actions/CommandWords.h"
#include "actors/commands/CommandHandler.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/Type.h"

namespace skarvel {

/// The request as the kind its handler makes; a request of another kind is a programming error.
template <class Kind, class Handler>
Kind& RequireKind(const Handler& handler, const std::shared_ptr<Request>& request) {
    if (!request) throw engine::ArgumentNullError("request");
    auto* kind = dynamic_cast<Kind*>(request.get());
    if (!kind)
        throw engine::ArgumentError(engine::Format(CommandWords::ForeignRequest, handler.ToString(),
                                                   engine::Type::Of<Kind>().FullName(),
                                                   engine::Type(std::type_index(typeid(*request))).FullName()),
                                    "request");
    return *kind;
}

} // namespace skarvel
