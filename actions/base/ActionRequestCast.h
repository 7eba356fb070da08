#pragma once

#include <memory>

#include "actors/requests/Request.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

/// The request as the kind an action executes; another kind is a failed cast, as the
/// engine's own casts fail.
template <class Kind>
Kind& CastRequest(const std::shared_ptr<Request>& request) {
    auto* kind = dynamic_cast<Kind*>(request.get());
    if (!kind) throw engine::InvalidCastError("Specified cast is not valid.");
    return *kind;
}

} // namespace skarvel
