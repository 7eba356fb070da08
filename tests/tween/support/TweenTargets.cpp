/*
 * Puts Lamp's fields into the property registry by name, each with a getter and a setter lambda
 * that touch the lamp directly. Flags on the lamp itself make its brightness accessors throw, so a
 * test can make a read or a write fail when it chooses.
 */
#include "tests/tween/support/TweenTargets.h"

#include "engine/lang/Exceptions.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel::testing_targets {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

void RegisterLampProperties() {
    PropertyRegistry::Register<Lamp, float>(
        "brightness", ValueGetter<Lamp, float>::FromFunction([](Lamp& lamp) {
            if (lamp.failReads) throw engine::InvalidOperationError("bulb unreadable");
            return lamp.brightness;
        }),
        ValueSetter<Lamp, float>::FromFunction([](Lamp& lamp, const float& value) {
            // Throws before the store and the count, so a failed write changes neither brightness
            // nor writes.
            if (lamp.failWrites) throw engine::InvalidOperationError("bulb stuck");
            lamp.brightness = value;
            ++lamp.writes;
        }));
    PropertyRegistry::Register<Lamp, Color>("tint", ValueGetter<Lamp, Color>::FromFunction([](Lamp& l) { return l.tint; }),
                                            ValueSetter<Lamp, Color>::FromFunction(
                                                [](Lamp& l, const Color& v) { l.tint = v; }));
    auto getOffset = ValueGetter<Lamp, Vector3>::FromFunction([](Lamp& l) { return l.offset; });
    auto setOffset = ValueSetter<Lamp, Vector3>::FromFunction([](Lamp& l, const Vector3& v) { l.offset = v; });
    // Both names share one pair of accessors, so tweens of either read and write the same offset
    // field.
    PropertyRegistry::Register<Lamp, Vector3>("offset", getOffset, setOffset);
    PropertyRegistry::Register<Lamp, Vector3>("SlerpOffset", getOffset, setOffset);
    PropertyRegistry::Register<Lamp, Quaternion>(
        "turn", ValueGetter<Lamp, Quaternion>::FromFunction([](Lamp& l) { return l.turn; }),
        ValueSetter<Lamp, Quaternion>::FromFunction([](Lamp& l, const Quaternion& v) { l.turn = v; }));
}

} // namespace skarvel::testing_targets
