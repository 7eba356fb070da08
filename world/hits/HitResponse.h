#pragma once
// Turns the actor's messages into health changes: exact entries first, else the table's
// entry for the code's category; listeners of Hit may cancel; a loss shows the scene's hit
// effect and plays the loss sound, a gain the gain sound; then the entries' commands run.

#include <memory>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/events/MessageReceivedEventArgs.h"
#include "framework/events/EventChannel.h"
#include "world/hits/HitEntry.h"
#include "world/hits/HitEventArgs.h"
#include "world/hits/HitTable.h"

namespace skarvel {

class ActorSoundPlayer;
class AttachmentModule;
class HealthLevel;

class HitResponse : public ActorBehaviour {
public:
    HitTable Table;
    std::vector<HitEntry> Entries;
    /// Raised before a hit is applied; bound at initialisation.
    std::shared_ptr<EventChannel<HitEventArgs>> Hit;
    /// Injected.
    std::shared_ptr<HealthLevel> Health;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<AttachmentModule> Attachments;

    void Initialize() override;
    void SetListening(bool on) override;

private:
    void OnMessage(const engine::Box& sender, const std::shared_ptr<MessageReceivedEventArgs>& args);
    /// Lets go of every held object and tells each one.
    void OnActorMessage1(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void ShowLossEffect();
    void PlaySound(const char* name, int32_t code);
};

} // namespace skarvel
