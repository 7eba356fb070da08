#pragma once
// A float over time through keys: cubic Hermite between neighbouring keys from their
// slopes, the first and last values held before and after the keys.

#include <cstdint>
#include <vector>

#include "engine/animation/Keyframe.h"

namespace engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve through keys, put in time order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// The keys in time order.
    const std::vector<Keyframe>& keys() const noexcept { return keys_; }
    void set_keys(std::vector<Keyframe> keys);
    /// The number of keys.
    int32_t length() const noexcept { return static_cast<int32_t>(keys_.size()); }
    /// Adds a key in time order; its index, or -1 when a key already stands at that time.
    int32_t AddKey(const Keyframe& key);
    int32_t AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    /// The value at time (0 for a curve without keys).
    float Evaluate(float time) const {
        uint32_t segment = 0;
        return Evaluate(time, segment);
    }
    /// Evaluate starting the key search at segment and leaving there the segment used: a sampler that
    /// moves forward through time finds its keys without a search.
    float Evaluate(float time, uint32_t& segment) const {
        // Time mostly stays in its segment or moves on to the next one.
        for (uint32_t at = segment; at < segments_.size() && at <= segment + 1; ++at) {
            const Segment& span = segments_[at];
            if (span.start <= time && time < span.end) {
                segment = at;
                return span.At(time);
            }
        }
        return Search(time, segment);
    }

private:
    // The Hermite cubic between two keys as a polynomial in the seconds since the first.
    struct Segment {
        float start, end;
        float a, b, c, d;
        float At(float time) const {
            const float u = time - start;
            return d + u * (c + u * (b + u * a));
        }
    };

    float Search(float time, uint32_t& segment) const;
    void MakeSegments();

    std::vector<Keyframe> keys_;
    std::vector<Segment> segments_;
};

} // namespace engine
