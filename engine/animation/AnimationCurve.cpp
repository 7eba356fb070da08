#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float m0 = from.outTangent * span;
    const float m1 = to.inTangent * span;
    // An infinite slope is a step: the segment holds its first value.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return from.value;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * from.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * to.value + (s3 - s2) * m1;
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), Earlier);
    keys_ = std::move(keys);
}

int32_t AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, Earlier);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int32_t>(index);
}

float AnimationCurve::Evaluate(float time, uint32_t& segment) const {
    const size_t count = keys_.size();
    if (count == 0) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;
    size_t at = segment;
    if (at + 1 >= count || !(keys_[at].time <= time && time < keys_[at + 1].time)) {
        const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                           [](float t, const Keyframe& key) { return t < key.time; });
        at = static_cast<size_t>(next - keys_.begin()) - 1;
        segment = static_cast<uint32_t>(at);
    }
    return Hermite(keys_[at], keys_[at + 1], time);
}

} // namespace engine
