/*
 * Draws one command with a chance proportional to its weight and runs it as a sub command. Execute
 * sums the weights and hands Pick a random point on that length; Pick walks the same entries as
 * adjoining intervals to find the owner.
 */
#include "actions/relays/RandomCommandAction.h"

#include "actors/root/ActorRoot.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

std::shared_ptr<Request> RandomCommandAction::CreateRequest(const std::string& text,
                                                            const std::shared_ptr<IActorComponent>& source,
                                                            CommandArguments args) {
    // With nothing to draw from, no request is made at all.
    if (WeightedCommands.empty() && Commands.empty()) return nullptr;
    return ActorActionGroup::CreateRequest(text, source, std::move(args));
}

const std::string* RandomCommandAction::Pick(float r) const {
    float start = 0.0f;
    // r equal to the total lies past every interval: it goes to the last one that has width,
    // so an entry of weight 0 is never drawn.
    const std::string* lastWide = nullptr;
    for (const WeightedCommand& entry : WeightedCommands) {
        // Intervals include their start but not their end. Weights 2 and 0.5 plus one plain
        // command give 0 to 2, 2 to 2.5 and 2.5 to 3.5, so r = 2 picks the second entry.
        if (r >= start && r < start + entry.Weight) return &entry.Command;
        if (entry.Weight > 0.0f) lastWide = &entry.Command;
        start += entry.Weight;
    }
    for (const std::string& command : Commands) {
        if (r >= start && r < start + 1.0f) return &command;
        lastWide = &command;
        start += 1.0f;
    }
    return lastWide;
}

void RandomCommandAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // Each plain command adds 1, matching the interval width in Pick; change both together.
    float total = static_cast<float>(Commands.size());
    for (const WeightedCommand& entry : WeightedCommands) total += entry.Weight;
    // If every entry weighs 0 and there are no plain commands, nothing is drawn, but the request
    // still completes.
    if (total > 0.0f) {
        if (const std::string* chosen = Pick(engine::Random::Range(0.0f, total)))
            Actor()->RunSubCommand(*chosen, request, request->Args());
    }
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<WeightedCommand>("skarvel.WeightedCommand")
        .Field("Weight", &WeightedCommand::Weight)
        .Field("Command", &WeightedCommand::Command);
    engine::Registration::Class<RandomCommandAction>("skarvel.RandomCommandAction")
        .Base<ActorActionGroup>()
        .Field("WeightedCommands", &RandomCommandAction::WeightedCommands)
        .Field("Commands", &RandomCommandAction::Commands);
}
