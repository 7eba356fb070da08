#pragma once
// One perceived object and the sources that reported it. Its inherited settings hold
// the aggregate of its live sources, recomputed whenever a report comes or goes.

#include <memory>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "framework/camera/SensorSettings.h"

namespace skarvel {

class KnownTarget : public SensorSettings {
public:
    explicit KnownTarget(engine::Ref<engine::GameObject> target);

    /// Each source (by identity) with the time of its last report.
    engine::Dictionary<std::shared_ptr<SensorSettings>, float> Sources;

    /// The latest stamp + Lifetime among sources with a positive Lifetime; 0 when none.
    float ExpiryTime() const { return expiryTime_; }
    /// The perceived object.
    const engine::Ref<engine::GameObject>& Target() const { return target_; }

    /// Stamps the source now (unless keepStamp and it is already known), then recomputes.
    KnownTarget& Refresh(const std::shared_ptr<SensorSettings>& source, bool keepStamp);
    /// The source reported the object and its memory has not run out.
    bool IsRemembered(const std::shared_ptr<SensorSettings>& source) const;
    /// Drops the source; true when no source is left.
    bool RemoveSource(const std::shared_ptr<SensorSettings>& source);
    bool HasSource(const std::shared_ptr<SensorSettings>& source) const { return Sources.ContainsKey(source); }
    /// Rebuilds the aggregate from the sources, dropping those whose lifetime has lapsed.
    void Recompute();

private:
    engine::Ref<engine::GameObject> target_;
    float expiryTime_ = 0.0f;
    // Reused by Recompute, so a recompute allocates only when more sources lapse than ever before.
    std::vector<std::shared_ptr<SensorSettings>> lapsed_;
};

} // namespace skarvel
