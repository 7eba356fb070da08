#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// The kinds of animator parameters, with the engine's values.
enum class AnimatorControllerParameterType : int32_t {
    Float = 1,
    Int = 3,
    Bool = 4,
    Trigger = 9,
};

/// One parameter a model's animator declares: its name, kind and starting value.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;

    /// Animator::StringToHash of the name.
    int32_t nameHash() const;
};

} // namespace engine
