#pragma once
// The plain tween target the tween benchmarks share: one float property, "level".

#include "tween/property/PropertyRegistry.h"

namespace bench {

struct Gauge {
    float level = 0.0f;
};

inline void RegisterGauge() {
    using skarvel::PropertyRegistry;
    PropertyRegistry::Register<Gauge, float>(
        "level", skarvel::ValueGetter<Gauge, float>::FromFunction([](Gauge& g) { return g.level; }),
        skarvel::ValueSetter<Gauge, float>::FromFunction([](Gauge& g, const float& v) { g.level = v; }));
}

} // namespace bench
