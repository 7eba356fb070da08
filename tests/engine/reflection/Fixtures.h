/*
 * Supplies types that each pose a particular case to reflection: an interface with two levels of
 * classes below it, private and excluded fields, overloads, a nested type, serialisation callbacks
 * and references between engine objects. Members must stay in step with the registration block,
 * which takes their addresses.
 */
#pragma once
// Small registered types shared by the reflection and serialisation tests.

#include "engine/reflection/RegistrationBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/serialization/ISerializationCallbackReceiver.h"

namespace fixtures {

// The gap before 4 keeps values apart from positions, and -1 becomes the largest value when
// ordered as unsigned.
enum class Mode : int32_t { Idle = 0, Run = 1, Jump = 4, Back = -1 };
// Single bits, so A and C combine to 5.
enum class Flags : uint8_t { None = 0, A = 1, B = 2, C = 4 };

struct FloatRange {
    float Min = 0.0f;
    float Max = 1.0f;

    FloatRange() = default;
    FloatRange(float min, float max) : Min(min), Max(max) {}
    // Both ends count as inside: with 0 and 2, the values 0 and 2 are accepted.
    bool Contains(float value) const { return value >= Min && value <= Max; }
};

class IModule {
public:
    virtual ~IModule() = default;
    virtual std::string Id() const = 0;
};

class Module : public IModule {
public:
    int32_t Level = 1;
    std::string Title = "module";
    Mode State = Mode::Idle;

    std::string Id() const override { return Title + "#" + std::to_string(Level); }
    int32_t Secret() const { return secret_; }
    int32_t Volume() const { return volume_; }
    void set_Volume(int32_t value) { volume_ = value; }

private:
    ENGINE_REGISTRATION_FRIEND
    int32_t secret_ = 7;  // stored although private
    int32_t scratch_ = 3; // neither public nor stored
    // Not registered as a field; reflection reaches it through the Volume property.
    int32_t volume_ = 5;
};

class SpecialModule : public Module {
public:
    double Weight = 0.5;
    std::vector<FloatRange> Ranges;
    std::shared_ptr<Module> Child;
    engine::Vector3 Offset;
    int32_t Cache = 0; // public but NonSerialized

    SpecialModule() = default;
    // Level and Title belong to the base class, so they can't go in this constructor's initialiser
    // list.
    SpecialModule(int32_t level, std::string title) {
        Level = level;
        Title = std::move(title);
    }
    SpecialModule(int64_t level, double weight) : Weight(weight) { Level = static_cast<int32_t>(level); }

    static int32_t Twice(int32_t x) { return 2 * x; }
    // The prefix shows which overload ran: 1 and 2 give "int 3" here and "long 3" below.
    std::string Add(int32_t a, int32_t b) const { return "int " + std::to_string(a + b); }
    std::string Add(int64_t a, int64_t b) const { return "long " + std::to_string(a + b); }
    static std::string Pick(const std::shared_ptr<Module>&) { return "module"; }
    static std::string Pick(const std::shared_ptr<SpecialModule>&) { return "special"; }
};

class Outer {
public:
    struct Inner {
        int32_t Value = 0;
    };
};

/// Counts its serialisation callbacks and rebuilds a derived field after reading.
class Tracked : public engine::ISerializationCallbackReceiver {
public:
    std::vector<int32_t> Values;
    int32_t Before = 0;
    int32_t Sum = 0; // rebuilt after reading, never stored

    void OnBeforeSerialize() override { ++Before; }
    void OnAfterDeserialize() override {
        // Starts from zero so that reading twice doesn't double the sum: {1, 2, 3} gives 6 each
        // time.
        Sum = 0;
        for (int32_t v : Values) Sum += v;
    }
};

class Crate : public engine::Object {
public:
    int32_t Count = 2;
    engine::Ref<engine::Object> Target;
    std::vector<engine::Ref<Crate>> Others;
};

} // namespace fixtures
