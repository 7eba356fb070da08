#pragma once
// The second dodge controller: the same behaviour (see DodgeBehaviour) with its own
// field layout, its bodies in a list searched by transform, its own velocity halved,
// the mean of the current and predicted relative velocities, zone radii as they are,
// and sight updated before the reaction is chosen.

#include <memory>
#include <string>
#include <vector>

#include "bodies/dodge/DodgeController.h"
#include "engine/math/Vector2.h"

namespace skarvel {

class DodgeControllerB : public DodgeBehaviour {
public:
    class Reaction : public DodgeController::Reaction {};
    struct SpeedLimit : skarvel::SpeedLimit {
        using skarvel::SpeedLimit::SpeedLimit;
    };

    std::vector<std::shared_ptr<Reaction>> Reactions;
    /// Tags of the bodies to watch, handed to the query as they are.
    std::vector<std::string> WatchedTags;
    /// The random extra lead time's minimum (x) and maximum (y).
    engine::Vector2 DelayRange;
    std::vector<SpeedLimit> SpeedLimits = DefaultSpeedLimits<SpeedLimit>({16, 16, 60, 20, 18, 20});

    std::vector<TargetDataStruct> tracked;


    float SpeedLimitOf(const TagSet& tags) const override { return FirstLimit(tags, SpeedLimits); }
    int32_t TrackedCount() const override { return static_cast<int32_t>(tracked.size()); }

protected:
    Profile GetProfile() const override { return {0.5f, 0.5f, 0.0f, true}; }
    std::vector<std::string> QueryTags() const override { return WatchedTags; }
    float DrawDelay() const override;
    void AddConfiguredReactions() override { AddConfigured(Reactions); }

    TargetData* FindTracked(const engine::Ref<engine::Transform>& transform) override;
    void AddTracked(const engine::Ref<engine::Transform>& transform, const TargetData& data) override;
    void RemoveTracked(const engine::Ref<engine::Transform>& transform) override;
    void ClearTracked() override { tracked.clear(); }
    void CopyTrackedKeys(std::vector<engine::Ref<engine::Transform>>& keys) const override;
};

} // namespace skarvel
