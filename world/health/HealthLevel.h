#pragma once
// The actor's integer health below a maximum. Every change is announced on the actor's
// bus and on the process-wide bus; a fall runs the first threshold it crosses; while a
// message is handled, result flags are collected here.

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/modules/ActorModule.h"
#include "engine/lang/Box.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/events/EventChannel.h"
#include "world/health/HealthThreshold.h"

namespace skarvel {

class HealthLevelSetup;

class HealthLevel : public ActorModule {
public:
    using ChangeEvent = std::shared_ptr<EventChannel<ChangeEventArgs>>;

    /// Actor events 11, 12, 13 and 23, bound at creation.
    ChangeEvent Decreased, Increased, Depleted, MessageConsumed;
    /// The actor's setup component, looked up at start.
    engine::Ref<HealthLevelSetup> Setup;
    /// Level marks, walked in order; the setup component hands its list over.
    std::vector<HealthThreshold> Thresholds;

    void OnCreated() override;
    void OnStart() override;

    int32_t Level() const { return level_; }
    int32_t MaxLevel() const { return maxLevel_; }
    /// A level above the new maximum falls to it.
    void set_MaxLevel(int32_t value);
    /// The one place the level changes; it does not clamp.
    void SetLevel(int32_t value);
    /// SetLevel capped at MaxLevel.
    void SetClamped(int32_t value);
    /// Changes the level by delta (capped at MaxLevel), remembering the cause; 0, or a loss
    /// while NoDecrease, does nothing at all.
    void Add(int32_t delta, const engine::Box& source, int32_t sourceId);

    bool NoDecrease() const { return noDecrease_; }
    void set_NoDecrease(bool value) { noDecrease_ = value; }
    const engine::Box& Source() const { return source_; }
    void set_Source(engine::Box value) { source_ = std::move(value); }
    int32_t SourceId() const { return sourceId_; }
    void set_SourceId(int32_t value) { sourceId_ = value; }
    int32_t ResultFlags() const { return resultFlags_; }
    void set_ResultFlags(int32_t value) { resultFlags_ = value; }
    bool Collecting() const { return collecting_; }
    /// Switching collection on clears the flags.
    void set_Collecting(bool value);
    /// ORs flags in while collecting; an error otherwise.
    void AddResultFlags(int32_t flags);

private:
    void Publish(const ChangeEvent& event, const char* globalName, const std::shared_ptr<ChangeEventArgs>& args);
    void RunThreshold(int32_t value, int32_t old);

    int32_t level_ = 0;
    int32_t maxLevel_ = 0;
    bool noDecrease_ = false;
    bool collecting_ = false;
    engine::Box source_;
    int32_t sourceId_ = 0;
    int32_t resultFlags_ = 0;
};

} // namespace skarvel
