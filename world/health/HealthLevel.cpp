/*
 * Holds an actor's health and tells the rest of the game when it changes. Add, SetClamped and
 * set_MaxLevel all end in SetLevel, which stores the value, publishes the change and, on a fall,
 * looks for a threshold command to run. The cause of a change travels through the source fields,
 * which Add fills before SetLevel copies them into the event arguments.
 */
#include "world/health/HealthLevel.h"

#include <algorithm>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "world/health/HealthLevelSetup.h"

namespace skarvel {

void HealthLevel::OnCreated() {
    ActorModule::OnCreated();
    // Events must be present by now, since it is used unchecked. Publish skips a channel that is
    // not bound, though the process-wide bus still hears the change.
    Decreased = Events->GetEvent<ChangeEventArgs>(ActorEvents::Name(ActorEvents::kHealthDecreased));
    Increased = Events->GetEvent<ChangeEventArgs>(ActorEvents::Name(ActorEvents::kHealthIncreased));
    Depleted = Events->GetEvent<ChangeEventArgs>(ActorEvents::Name(ActorEvents::kHealthDepleted));
    MessageConsumed = Events->GetEvent<ChangeEventArgs>(ActorEvents::Name(ActorEvents::kHealthFourth));
}

void HealthLevel::OnStart() {
    ActorModule::OnStart();
    Setup = Actor->GetUniqueComponent<HealthLevelSetup>();
    // A setup that has not registered yet (its actor started before it was enabled) hands
    // itself over when it initialises.
    if (!Setup && !Actor->GetComponentInChildren<HealthLevelSetup>(true)) LOG_ERROR(Actor, "The actor {0} has no health setup.", Actor->gameObject()->name());
}

void HealthLevel::set_MaxLevel(int32_t value) {
    maxLevel_ = value;
    // Lowering the maximum below the level is an ordinary fall, with events and thresholds;
    // raising it leaves the level alone.
    if (level_ > value) SetLevel(value);
}

// Only the top is capped; a negative value passes through.
void HealthLevel::SetClamped(int32_t value) { SetLevel(std::min(value, maxLevel_)); }

void HealthLevel::Add(int32_t delta, const engine::Box& source, int32_t sourceId) {
    if (delta == 0) return;
    // The sum is taken in 64 bits because it can leave the 32-bit range: 2147483000 + 1000 is
    // 2147484000, above the largest int32_t, 2147483647. The clamp below brings it back before the
    // narrowing cast.
    const int64_t wanted = static_cast<int64_t>(level_) + delta;
    // A refused loss returns before the source is stored, so the previous cause stays.
    if (noDecrease_ && wanted < level_) return;
    source_ = source;
    sourceId_ = sourceId;
    SetLevel(static_cast<int32_t>(std::clamp<int64_t>(wanted, INT32_MIN, maxLevel_)));
}

void HealthLevel::SetLevel(int32_t value) {
    const int32_t old = level_;
    if (value == old) return;
    // Stored before anything is published, so listeners that read Level() see the new value. The
    // order after that is change event, threshold command, depletion event.
    level_ = value;
    auto args = std::make_shared<ChangeEventArgs>(old, value, source_, sourceId_);
    if (value < old) Publish(Decreased, GameEvents::kHealthDecreased, args);
    else Publish(Increased, GameEvents::kHealthIncreased, args);
    if (value < old) RunThreshold(value, old);
    // Tests only the new value, so each change that ends at zero or lower is announced, for
    // example 2 to 0 and then 0 to -3.
    if (value <= 0) Publish(Depleted, GameEvents::kHealthDepleted, args);
}

void HealthLevel::Publish(const ChangeEvent& event, const char* globalName, const std::shared_ptr<ChangeEventArgs>& args) {
    // The two buses get different senders: the module on the actor's channel, the actor on the
    // process-wide bus, where HealthBandCondition filters by it.
    if (event) event->Invoke(engine::Box(std::static_pointer_cast<HealthLevel>(shared_from_this())), args);
    GameEvents::Bus().Publish(globalName, engine::Box(Actor), args);
}

void HealthLevel::RunThreshold(int32_t value, int32_t old) {
    for (const HealthThreshold& threshold : Thresholds) {
        // List order decides, not closeness. For a fall from 10 to 4 with marks 8, 5 and 3, both 8
        // and 5 are crossed, but 8 comes first and only its command runs. A mark equal to the old
        // level does not count as crossed.
        if (value <= threshold.Level && threshold.Level < old) {
            // A copy: the command may change the list.
            const std::string command = threshold.Command;
            if (Actor) Actor->RunCommandFrom(command, nullptr, std::vector<engine::Box>{});
            return;
        }
    }
}

void HealthLevel::set_Collecting(bool value) {
    // Setting true again while collecting keeps the flags gathered so far. Switching off keeps
    // them too, so they can be read afterwards.
    if (collecting_ == value) return;
    collecting_ = value;
    if (value) resultFlags_ = 0;
}

void HealthLevel::AddResultFlags(int32_t flags) {
    if (!collecting_) {
        LOG_ERROR(Actor, "Result flags were added outside message handling.");
        return;
    }
    resultFlags_ |= flags;
}

} // namespace skarvel

// Level is registered with a getter only; reflected writes go through SetLevel, SetClamped or Add.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<HealthThreshold>("skarvel.HealthThreshold")
        .Field("Level", &HealthThreshold::Level)
        .Field("Command", &HealthThreshold::Command);
    engine::Registration::Class<HealthLevel>("skarvel.HealthLevel")
        .Base<ActorModule>()
        .Field("Thresholds", &HealthLevel::Thresholds)
        .Property("Level", &HealthLevel::Level)
        .Property("MaxLevel", &HealthLevel::MaxLevel, &HealthLevel::set_MaxLevel)
        .Property("NoDecrease", &HealthLevel::NoDecrease, &HealthLevel::set_NoDecrease)
        .Property("SourceId", &HealthLevel::SourceId, &HealthLevel::set_SourceId)
        .Property("ResultFlags", &HealthLevel::ResultFlags, &HealthLevel::set_ResultFlags)
        .Property("Collecting", &HealthLevel::Collecting, &HealthLevel::set_Collecting)
        .Method("SetLevel", &HealthLevel::SetLevel)
        .Method("SetClamped", &HealthLevel::SetClamped)
        .Method("Add", &HealthLevel::Add)
        .Method("AddResultFlags", &HealthLevel::AddResultFlags)
        .Constructor<>();
}
