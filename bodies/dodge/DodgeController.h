#pragma once
// Lets a creature react to bodies that come at it (see DodgeBehaviour), with its
// bodies kept by transform and its own weights on the velocities and zone radii.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bodies/dodge/DodgeBehaviour.h"
#include "core/math/FloatRange.h"

namespace skarvel {

/// A cap on the predicted speed of bodies with one tag.
struct SpeedLimit {
    std::string tag;
    float maxSpeed = 0.0f;

    SpeedLimit() = default;
    SpeedLimit(std::string tag_, float maxSpeed_) : tag(std::move(tag_)), maxSpeed(maxSpeed_) {}
};

class DodgeController : public DodgeBehaviour {
public:
    /// A reaction configured on the component; Channels comes from its command's handler at start.
    class Reaction : public IDodgeReaction {
    public:
        std::string Command;
        float LeadTime = 0.0f;
        std::vector<DodgeZone> Zones;
        int32_t Channels = 0;

        std::string get_Command() const override { return Command; }
        int32_t get_Channels() const override { return Channels; }
        float get_LeadTime() const override { return LeadTime; }
        std::span<const DodgeZone> get_Zones() const override { return Zones; }
    };

    /// Tags of the bodies to watch, as one tag list text.
    std::string WatchedTags;
    std::vector<std::shared_ptr<Reaction>> Reactions;
    /// Random extra lead time.
    std::shared_ptr<FloatRange> DelayRange = std::make_shared<FloatRange>();
    float OwnScale = 0.5f;
    float BodyBlend = 0.5f;
    float RadiusShrink = 0.0f;
    std::vector<SpeedLimit> SpeedLimits = DefaultSpeedLimits<SpeedLimit>({16, 16, 60, 20, 16, 20});

    engine::Dictionary<engine::Ref<engine::Transform>, TargetData> tracked;


    float SpeedLimitOf(const TagSet& tags) const override { return FirstLimit(tags, SpeedLimits); }
    int32_t TrackedCount() const override { return tracked.Count(); }

protected:
    Profile GetProfile() const override { return {OwnScale, BodyBlend, RadiusShrink, false}; }
    std::vector<std::string> QueryTags() const override { return ObjectTags::SplitTags(WatchedTags); }
    float DrawDelay() const override { return DelayRange ? DelayRange->RandomValue() : 0.0f; }
    void AddConfiguredReactions() override { AddConfigured(Reactions); }

    TargetData* FindTracked(const engine::Ref<engine::Transform>& transform) override;
    void AddTracked(const engine::Ref<engine::Transform>& transform, const TargetData& data) override {
        tracked.Add(transform, data);
    }
    void RemoveTracked(const engine::Ref<engine::Transform>& transform) override { tracked.Remove(transform); }
    void ClearTracked() override { tracked.Clear(); }
    void CopyTrackedKeys(std::vector<engine::Ref<engine::Transform>>& keys) const override;
};

} // namespace skarvel
