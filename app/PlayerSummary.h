#pragma once
// The player's closing lines on what the game did: how often each standard event went over
// the process-wide bus, and where each live actor ended up.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace skarvel {

class ActorRoot;

/// Counts each standard event published on the process-wide bus while it lives there.
class GameEventCount {
public:
    /// Subscribes to every id of the event table on the current bus.
    GameEventCount();

    /// Bus names with their counts, in table order.
    std::vector<std::pair<std::string, long>> Counts() const;

private:
    std::vector<std::pair<std::string, std::shared_ptr<long>>> counts_;
};

/// What the summary tells of one actor.
struct ActorSummary {
    struct Health {
        int32_t level = 0;
        int32_t max = 0;
    };

    std::string name;
    /// Only for an actor with a health level.
    std::optional<Health> health;
    /// Only for an actor with states.
    std::optional<std::string> state;
    /// In the order they were first requested.
    std::vector<std::string> lockedKeys;
};

/// The actor's summary, read without making any module it lacks.
ActorSummary Summarize(const ActorRoot& actor);
/// Every live actor of the loaded scenes, in scene order.
std::vector<ActorSummary> SummarizeActors(engine::Runtime& runtime);

/// "summary: game events NAME COUNT, …", leaving out events never published.
std::string GameEventsLine(const std::vector<std::pair<std::string, long>>& counts);
/// "summary: actor NAME: health LEVEL/MAX, state STATE, locked keys KEY, …".
std::string ActorLine(const ActorSummary& actor);

} // namespace skarvel
