#pragma once

#include "actors/requests/Request.h"

namespace skarvel {

/// A wait of a duration; a holding one occupies its source action's channels meanwhile.
class WaitRequest : public Request {
public:
    WaitRequest(float duration, bool holdsChannels) : Duration(duration), HoldsChannels(holdsChannels) {}

    /// Seconds of fixed-step time.
    float Duration;
    bool HoldsChannels;
};

} // namespace skarvel
