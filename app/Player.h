#pragma once
// The headless player: finds the content, boots a scene of the build and runs it,
// printing what happens and a summary at the end.

#include <cstdio>

#include "app/PlayerOptions.h"

namespace skarvel {

class Player {
public:
    /// Exit code of a clean run.
    static constexpr int kOk = 0;
    /// Exit code for bad options or content.
    static constexpr int kBadInput = 2;

    /// Runs a play session; prints events to out and problems to err.
    static int Play(const PlayerOptions& options, std::FILE* out, std::FILE* err);
};

} // namespace skarvel
