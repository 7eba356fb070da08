/*
 * Stores an animator's parameters and their current values, looked up by type and by the CRC-32
 * hash of the name. Setters and getters that take a name hash it and go through the same Find as
 * those that take an id; the name or id text serves the warning. values_ runs parallel to
 * parameters_ and is filled from the defaults at the first lookup that finds their sizes
 * different.
 */
#include "engine/animation/Animator.h"

#include <array>

#include "engine/console/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"

namespace engine {

namespace {

// Table for the reflected CRC-32, one entry per byte value, built at compile time. Entry 128 is
// shifted seven times down to 1, and the eighth step turns that into 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

std::string ByName(std::string_view name) { return "'" + std::string(name) + "'"; }
std::string ByHash(int32_t id) { return "'Hash " + std::to_string(id) + "'"; }

} // namespace

int32_t AnimatorControllerParameter::nameHash() const { return Animator::StringToHash(name); }

// Standard CRC-32: it starts from all ones and is complemented at the end. Hashes with the top bit
// set come out negative, as for "123456789", whose CRC 0xCBF43926 reads as -873187034.
int32_t Animator::StringToHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : name) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    return static_cast<int32_t>(~crc);
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    ThrowIfDead();
    return parameters_;
}

void Animator::AddParameter(const AnimatorControllerParameter& parameter) {
    ThrowIfDead();
    parameters_.push_back(parameter);
    // The sizes now differ, so the next Find fills values_ anew and every parameter starts from
    // its default again, also those set before.
    values_.clear();
}

// Null, with a warning, when no parameter has both this hash and this type, so an Int parameter is
// not found as a Float. Of several matches the first wins. The pointer goes into values_ and must
// not be kept across AddParameter.
Animator::Value* Animator::Find(int32_t id, AnimatorControllerParameterType type, const std::string& what) const {
    ThrowIfDead();
    if (values_.size() != parameters_.size()) {
        values_.assign(parameters_.size(), Value{});
        for (size_t i = 0; i < parameters_.size(); ++i) {
            const auto& p = parameters_[i];
            values_[i].number = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.defaultInt)
                                                                                 : p.defaultFloat;
            values_[i].flag = p.defaultBool;
        }
    }
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].type == type && parameters_[i].nameHash() == id) return &values_[i];
    Debug::LogWarning("Parameter " + what + " does not exist.", Ref<Object>(const_cast<Animator*>(this)));
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(StringToHash(name), AnimatorControllerParameterType::Float, ByName(name))) v->number = value;
}

void Animator::SetFloat(int32_t id, float value) {
    if (Value* v = Find(id, AnimatorControllerParameterType::Float, ByHash(id))) v->number = value;
}

void Animator::SetDamped(int32_t id, const std::string& what, float value, float dampTime, float deltaTime) {
    Value* v = Find(id, AnimatorControllerParameterType::Float, what);
    if (!v) return;
    if (dampTime > 0.0f) {
        // One call usually moves only part of the way; velocity is kept in the Value so that the
        // next call carries on smoothly.
        v->number = Mathf::SmoothDamp(v->number, value, v->velocity, dampTime, Mathf::Infinity, deltaTime);
    } else {
        v->number = value;
        // A later damped call then starts from rest.
        v->velocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetDamped(StringToHash(name), ByName(name), value, dampTime, deltaTime);
}

void Animator::SetFloat(int32_t id, float value, float dampTime, float deltaTime) {
    SetDamped(id, ByHash(id), value, dampTime, deltaTime);
}

// A missing parameter reads as 0, after Find's warning.
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(StringToHash(name), AnimatorControllerParameterType::Float, ByName(name));
    return v ? v->number : 0.0f;
}

float Animator::GetFloat(int32_t id) const {
    const Value* v = Find(id, AnimatorControllerParameterType::Float, ByHash(id));
    return v ? v->number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(StringToHash(name), AnimatorControllerParameterType::Bool, ByName(name))) v->flag = value;
}

void Animator::SetBool(int32_t id, bool value) {
    if (Value* v = Find(id, AnimatorControllerParameterType::Bool, ByHash(id))) v->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(StringToHash(name), AnimatorControllerParameterType::Bool, ByName(name));
    return v && v->flag;
}

bool Animator::GetBool(int32_t id) const {
    const Value* v = Find(id, AnimatorControllerParameterType::Bool, ByHash(id));
    return v && v->flag;
}

} // namespace engine

// The parameter definitions are registered for storing though the field is private; the current
// values are not registered, and Find builds them from the defaults.
ENGINE_REGISTRATION {
    using engine::Animator;
    using engine::AnimatorControllerParameter;
    using T = engine::AnimatorControllerParameterType;
    engine::Registration::Enum<T>("engine.AnimatorControllerParameterType",
                                  {{T::Float, "Float"}, {T::Int, "Int"}, {T::Bool, "Bool"}, {T::Trigger, "Trigger"}});
    engine::Registration::Struct<AnimatorControllerParameter>("engine.AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    const engine::FieldOptions stored{.isPublic = false,
                                      .attributes = {{std::string(engine::attributes::SerializeField)}}};
    engine::Registration::Class<Animator>("engine.Animator")
        .Base<engine::Behaviour>()
        .Field("parameters", &Animator::parameters_, stored);
}
