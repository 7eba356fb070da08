/*
 * Keeps one perceived object's reports and folds them into the settings the record itself
 * inherits. Refresh and RemoveSource change the set of sources and then call Recompute, which
 * rebuilds the aggregate from scratch, so a caller that edits Sources directly must recompute as
 * well.
 */
#include "actors/awareness/KnownTarget.h"

#include <algorithm>
#include <limits>

#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

KnownTarget::KnownTarget(engine::Ref<engine::GameObject> target) : target_(std::move(target)) {}

KnownTarget& KnownTarget::Refresh(const std::shared_ptr<SensorSettings>& source, bool keepStamp) {
    if (!Sources.ContainsKey(source)) Sources.Add(source, engine::Time::time());
    else if (!keepStamp) Sources[source] = engine::Time::time();
    Recompute();
    return *this;
}

bool KnownTarget::IsRemembered(const std::shared_ptr<SensorSettings>& source) const {
    float stamp = 0.0f;
    // Strictly later, so a source with a MemoryTime of 0 is not remembered even at the moment of
    // its report.
    return Sources.TryGetValue(source, stamp) && stamp + source->MemoryTime > engine::Time::time();
}

bool KnownTarget::RemoveSource(const std::shared_ptr<SensorSettings>& source) {
    // With no source left the old aggregate stays as it was; the true returned then tells Forget
    // to drop the whole record.
    if (Sources.Remove(source) && Sources.Count() > 0) Recompute();
    return Sources.Count() == 0;
}

void KnownTarget::Recompute() {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    SecondaryCandidate = false;
    TargetCandidate = false;
    Priority = -2147483648.0f;
    expiryTime_ = 0.0f;
    // Starting values that give way to the first source. The result is the span around all ranges,
    // gaps included: 2 to 5 and 8 to 10 give 2 to 10.
    SelfRange->Min = PlayerRange->Min = infinity;
    SelfRange->Max = PlayerRange->Max = 0.0f;
    const float now = engine::Time::time();
    lapsed_.clear();
    for (const auto& [source, stamp] : Sources) {
        if (stamp + source->Lifetime < now) {
            // Removed after the loop, since the dictionary is being walked.
            lapsed_.push_back(source);
            continue;
        }
        SecondaryCandidate = SecondaryCandidate || source->SecondaryCandidate;
        TargetCandidate = TargetCandidate || source->TargetCandidate;
        Priority = std::max(Priority, source->Priority);
        SelfRange->Min = std::min(SelfRange->Min, source->SelfRange->Min);
        SelfRange->Max = std::max(SelfRange->Max, source->SelfRange->Max);
        PlayerRange->Min = std::min(PlayerRange->Min, source->PlayerRange->Min);
        PlayerRange->Max = std::max(PlayerRange->Max, source->PlayerRange->Max);
        if (source->Lifetime > 0.0f && expiryTime_ < stamp + source->Lifetime) expiryTime_ = stamp + source->Lifetime;
    }
    for (const auto& source : lapsed_) Sources.Remove(source);
    lapsed_.clear();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::KnownTarget;
    engine::Registration::Class<KnownTarget>("skarvel.KnownTarget")
        .Base<skarvel::SensorSettings>()
        .Property("ExpiryTime", &KnownTarget::ExpiryTime)
        .Property("Target", &KnownTarget::Target);
}
