#pragma once
// Small targets for property tweens, standing in for engine components.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "tween/node/TweenSettings.h"
#include "tween/property/PropertyTween.h"

namespace skarvel::testing_targets {

/// A plain object with a few animatable values.
struct Lamp {
    float brightness = 0.0f;
    engine::Color tint;
    engine::Vector3 offset;
    engine::Quaternion turn = engine::Quaternion::identity();
    bool failReads = false;
    bool failWrites = false;
    int writes = 0;
};

/// An engine object, so destruction and Ref semantics apply.
class Dial : public engine::Object {
public:
    Dial() : engine::Object("dial") {}
    float level = 0.0f;
};

/// A subclass, to show that registry keys use the declared type.
class WideDial : public Dial {};

/// Registers Lamp's "brightness", "tint", "offset" and "turn" properties, with failure switches on brightness.
void RegisterLampProperties();

/// A tween under `parent`, initialised like the factory does.
template <class TTarget, class TValue>
std::shared_ptr<PropertyTween<TTarget, TValue>> MakeTween(TweenMode mode, TargetHandle<TTarget> target,
                                                         std::string name, float duration, TValue from, TValue to,
                                                         TValue by, std::shared_ptr<ITween> parent) {
    auto tween = std::make_shared<PropertyTween<TTarget, TValue>>();
    tween->Init(mode, std::move(target), std::move(name), duration, from, to, by, std::move(parent));
    return tween;
}

} // namespace skarvel::testing_targets
