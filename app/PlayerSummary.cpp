/*
 * Gathers what a run did and turns it into printable lines, with gathering kept apart from
 * formatting. GameEventCount starts counting in its constructor, so it has to exist before the
 * events of interest are published. SummarizeActors reads the actors at the moment of the call,
 * passing each live one through Summarize. GameEventsLine and ActorLine then work on those plain
 * values alone and touch neither the bus nor the scene.
 */
#include "app/PlayerSummary.h"

#include "actors/locks/LockRegistry.h"
#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "framework/events/GameEvents.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

namespace {

// An existing module only: asking the actor would make one.
template <class T>
std::shared_ptr<T> ExistingModule(const ActorRoot& actor) {
    std::shared_ptr<ActorModule> found;
    // The module table is keyed by exact type, so a module stored under another type, such as a
    // derived one, is not found here.
    if (!actor.Modules.TryGetValue(typeid(T), found)) return nullptr;
    return std::dynamic_pointer_cast<T>(found);
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    // The separator goes in front of a part once there is text, so "a" and "b" give "a, b" and an
    // empty list gives an empty string.
    for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

} // namespace

GameEventCount::GameEventCount() {
    const auto& payloads = GameEvents::EventPayloadTypes();
    for (const auto& entry : GameEvents::EventNames()) {
        // Each event gets its own counter on the heap, shared by counts_ and the handler. The
        // handler captures that share and not this, so its counter stays valid even when the bus
        // calls it after this object is gone.
        auto count = std::make_shared<long>(0);
        counts_.emplace_back(entry.Value, count);
        GameEvents::Bus().Subscribe(
            entry.Value,
            engine::EventHandler<>::FromFunction(
                [count](const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { ++*count; }),
            payloads.Get(entry.Key), true);
    }
}

std::vector<std::pair<std::string, long>> GameEventCount::Counts() const {
    std::vector<std::pair<std::string, long>> counts;
    counts.reserve(counts_.size());
    // Copies the numbers out, so later events do not change a list already returned.
    for (const auto& [name, count] : counts_) counts.emplace_back(name, *count);
    return counts;
}

ActorSummary Summarize(const ActorRoot& actor) {
    ActorSummary summary{actor.name(), std::nullopt, std::nullopt, {}};
    if (const auto health = ExistingModule<HealthLevel>(actor))
        summary.health = ActorSummary::Health{health->Level(), health->MaxLevel()};
    // A state machine may have no current state yet; the summary then has no state at all.
    if (actor.StateMachine && actor.StateMachine->Current()) summary.state = actor.StateMachine->Current()->Name;
    if (const auto locks = ExistingModule<LockRegistry>(actor))
        for (const auto& key : locks->Entries.Keys())
            if (!locks->IsFree(key)) summary.lockedKeys.push_back(key);
    return summary;
}

std::vector<ActorSummary> SummarizeActors(engine::Runtime& runtime) {
    std::vector<ActorSummary> actors;
    for (engine::SceneData* scene : runtime.LoadedScenes())
        engine::Lifecycle::ForEachObject(*scene, [&](engine::GameObject& object) {
            if (!object.IsAlive()) return;
            for (const auto& actor : object.GetComponents<ActorRoot>()) actors.push_back(Summarize(*actor));
        });
    return actors;
}

std::string GameEventsLine(const std::vector<std::pair<std::string, long>>& counts) {
    std::vector<std::string> parts;
    // With counts A 2, B 0 and C 1 the line ends in "A 2, C 1"; when all are zero it ends in
    // "none".
    for (const auto& [name, count] : counts)
        if (count != 0) parts.push_back(name + " " + std::to_string(count));
    return "summary: game events " + (parts.empty() ? std::string("none") : Joined(parts));
}

std::string ActorLine(const ActorSummary& actor) {
    std::vector<std::string> parts;
    if (actor.health) parts.push_back("health " + std::to_string(actor.health->level) + "/" + std::to_string(actor.health->max));
    if (actor.state) parts.push_back("state " + *actor.state);
    // Health and state are left out when absent, but the locked keys part is added even when
    // empty, so the line has something after the actor's name.
    parts.push_back("locked keys " + (actor.lockedKeys.empty() ? std::string("none") : Joined(actor.lockedKeys)));
    return "summary: actor " + actor.name + ": " + Joined(parts);
}

} // namespace skarvel
