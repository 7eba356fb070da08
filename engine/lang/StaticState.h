#pragma once
// Process-wide state of the engine and the game registers a reset here; tearing
// down a Runtime runs every reset, as the engine reloads the scripting domain
// between play sessions, so each session (and each test) starts clean.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class StaticState {
public:
    /// Registers a reset (and optionally a test that the state is at its start value); call from static init.
    static bool Register(std::string name, std::function<void()> reset, std::function<bool()> isClean = {});
    /// Runs every registered reset, in registration order.
    static void ResetAll();
    /// The names of the registrations whose clean test fails now.
    static std::vector<std::string> UncleanNames();
    /// How many resets are registered.
    static size_t Count();
};

} // namespace engine
