#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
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
    MakeSegments();
}

int32_t AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, Earlier);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    MakeSegments();
    return static_cast<int32_t>(index);
}

float AnimationCurve::Search(float time, uint32_t& segment) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    segment = static_cast<uint32_t>(next - keys_.begin()) - 1;
    return segments_[segment].At(time);
}

// The cubic Hermite of keys k0, k1 over span h, with s = u / h and the slopes scaled to the span
// (m0 = out0 h, m1 = in1 h), is v0 + m0 s + (-3 v0 - 2 m0 + 3 v1 - m1) s^2 + (2 v0 + m0 - 2 v1 + m1) s^3;
// each power of s becomes the same power of u divided by h's.
void AnimationCurve::MakeSegments() {
    segments_.clear();
    for (size_t i = 0; i + 1 < keys_.size(); ++i) {
        const Keyframe& from = keys_[i];
        const Keyframe& to = keys_[i + 1];
        const float span = to.time - from.time;
        Segment segment{from.time, to.time, 0.0f, 0.0f, 0.0f, from.value};
        const float m0 = from.outTangent * span;
        const float m1 = to.inTangent * span;
        // An infinite slope is a step: the segment holds its first value. Keys at one time make no span.
        if (span > 0.0f && std::isfinite(m0) && std::isfinite(m1)) {
            segment.c = from.outTangent;
            segment.b = (-3.0f * from.value - 2.0f * m0 + 3.0f * to.value - m1) / (span * span);
            segment.a = (2.0f * from.value + m0 - 2.0f * to.value + m1) / (span * span * span);
        }
        segments_.push_back(segment);
    }
}

} // namespace engine
