#pragma once
// The state-machine animator as far as game code drives it: the parameters the model
// declares (a stored list standing in for its controller asset) and their values, set
// and read by name or by name hash. Its state machines are not run here; nothing reads
// the values but the game and its tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/RegistrationBlock.h"

#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Animator final : public Behaviour {
public:
    Animator() = default;

    /// The hash parameters are addressed by: CRC-32 (IEEE 802.3: reflected polynomial 0xEDB88320,
    /// start 0xFFFFFFFF, final complement) of the name's UTF-8 bytes, as a signed 32-bit number.
    static int32_t StringToHash(std::string_view name);

    /// The declared parameters, in order.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int32_t parameterCount() const { return static_cast<int32_t>(parameters().size()); }
    /// Declares a parameter at its starting value (what the model's controller asset holds).
    void AddParameter(const AnimatorControllerParameter& parameter);

    /// Sets a float parameter; a warning when there is no float parameter of that name.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t id, float value);
    /// Moves a float parameter towards value as a critically damped spring over dampTime, one step of deltaTime.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int32_t id, float value, float dampTime, float deltaTime);
    /// A float parameter's value (0 with a warning when there is none).
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t id) const;
    /// Sets a bool parameter; a warning when there is no bool parameter of that name.
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t id, bool value);
    /// A bool parameter's value (false with a warning when there is none).
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t id) const;

private:
    ENGINE_REGISTRATION_FRIEND

    struct Value {
        float number = 0.0f;
        bool flag = false;
        float velocity = 0.0f;  // of the damped float
    };

    // The value of the parameter with hash id and kind type; null with a warning naming what when there is none.
    Value* Find(int32_t id, AnimatorControllerParameterType type, const std::string& what) const;
    void SetDamped(int32_t id, const std::string& what, float value, float dampTime, float deltaTime);

    std::vector<AnimatorControllerParameter> parameters_;
    // Values by parameter, made from the starting values when the list changed.
    mutable std::vector<Value> values_;
};

} // namespace engine
