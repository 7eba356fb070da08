#pragma once
// Creatures with a health setup, command words that record what runs, and a record of
// the health events on the actor's bus and the process-wide bus.

#include <memory>
#include <string>
#include <vector>

#include "actors/commands/CommandHandler.h"
#include "actors/root/ActorRoot.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineTest.h"
#include "world/health/HealthLevel.h"
#include "world/health/HealthLevelSetup.h"
#include "world/health/ILevelScaledEffect.h"

namespace skarvel::testing {

using engine::testing::CallLog;

/// Records "<text>" (with the code, when the command got one) and completes at once.
class RecordingWord : public CommandHandler {
public:
    RecordingWord(const engine::Ref<ActorRoot>& actor, const std::string& word) : CommandHandler(actor, {}) {
        set_Name(word);
    }
    void Execute(const std::shared_ptr<Request>& request) override;
};

/// A companion effect with plain fields.
class ScaledProbe : public engine::MonoBehaviour, public ILevelScaledEffect {
public:
    bool On = false;
    float Values[4] = {1.0f, 2.0f, 2.0f, 4.0f};
    bool EffectOn() const override { return On; }
    void set_EffectOn(bool on) override { On = on; }
    float EffectValue(int index) const override { return Values[index]; }
    void set_EffectValue(int index, float value) override { Values[index] = value; }
};

class HealthTest : public engine::testing::EngineTest {
protected:
    void SetUp() override;
    /// A set-up creature (one step run) at level of maximum.
    engine::Ref<ActorRoot> MakeCreature(const std::string& name, int32_t level, int32_t maxLevel,
                                        std::vector<HealthThreshold> thresholds = {});
    static std::shared_ptr<HealthLevel> HealthOf(const engine::Ref<ActorRoot>& actor) {
        return actor->GetModule<HealthLevel>();
    }
    /// Words registered on the actor, recording as RecordingWord does.
    static void Words(const engine::Ref<ActorRoot>& actor, const std::vector<std::string>& words);
    /// Records "<event> <old>><new>" for the actor's health events and "global <event>" (with
    /// "from actor" when the sender is the actor) for the process-wide ones.
    static void RecordHealthEvents(const engine::Ref<ActorRoot>& actor);
};

} // namespace skarvel::testing
