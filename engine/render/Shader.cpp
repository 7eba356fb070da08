/*
 * Looks shaders up by name in a fixed table and gives property names integer ids. Find first tries
 * the shaders cached in state, then creates the shader from its table entry through AssetStore and
 * caches it. The cache is emptied by the reset registered with StaticState, while the ids live
 * apart from it and outlast such a reset.
 */
#include "engine/render/Shader.h"

#include <unordered_map>

#include "engine/object/AssetStore.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {
using PropType = ShaderPropertyType;
const Vector4 kWhite(1, 1, 1, 1);
const Vector4 kBlack(0, 0, 0, 1);

struct BuiltIn {
    const char* name;
    std::vector<ShaderProperty> properties;
};

const std::vector<BuiltIn>& BuiltIns() {
    static const std::vector<BuiltIn> shaders = {
        {"Standard",
         {{"_Color", PropType::Color, kWhite},
          {"_MainTex", PropType::Texture, {}},
          {"_Cutoff", PropType::Range, {0.5f, 0, 0, 0}},
          {"_Glossiness", PropType::Range, {0.5f, 0, 0, 0}},
          {"_Metallic", PropType::Range, {}},
          {"_BumpMap", PropType::Texture, {}},
          {"_EmissionColor", PropType::Color, kBlack}}},
        {"Unlit/Color", {{"_Color", PropType::Color, kWhite}}},
        {"Unlit/Texture", {{"_MainTex", PropType::Texture, {}}}},
        {"Legacy Shaders/Diffuse", {{"_Color", PropType::Color, kWhite}, {"_MainTex", PropType::Texture, {}}}},
        {"Sprites/Default", {{"_MainTex", PropType::Texture, {}}, {"_Color", PropType::Color, kWhite}}},
        {"UI/Default", {{"_MainTex", PropType::Texture, {}}, {"_Color", PropType::Color, kWhite}}},
        {"Particles/Standard Unlit",
         {{"_MainTex", PropType::Texture, {}},
          {"_Color", PropType::Color, kWhite},
          {"_EmissionColor", PropType::Color, kBlack}}},
        {"Hidden/Internal-Colored",
         {{"_Color", PropType::Color, kWhite},
          {"_SrcBlend", PropType::Float, {5, 0, 0, 0}},
          {"_DstBlend", PropType::Float, {10, 0, 0, 0}},
          {"_Cull", PropType::Float, {2, 0, 0, 0}},
          {"_ZWrite", PropType::Float, {1, 0, 0, 0}},
          {"_ZTest", PropType::Float, {4, 0, 0, 0}}}},
    };
    return shaders;
}

struct ShaderState {
    std::unordered_map<std::string, Ref<Shader>> found;
};
ShaderState state;

// Property ids are process-wide and never reused, as the engine's are.
std::unordered_map<std::string, int32_t>& Ids() {
    static std::unordered_map<std::string, int32_t> ids;
    return ids;
}
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

// Initialising this constant is what makes the Register call. The first callback drops the cached
// shaders, the second answers whether the cache is empty. Ids() and Names() stay out, because
// clearing them would let ids already handed out pass to other names.
[[maybe_unused]] const bool shaderStateRegistered =
    StaticState::Register("Shader", [] { state = ShaderState(); }, [] { return state.found.empty(); });
} // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : Object(std::move(name)), properties_(std::move(properties)) {}

Ref<Shader> Shader::Find(const std::string& name) {
    auto found = state.found.find(name);
    // An entry whose Ref has become null counts as a miss, so the shader is created again and
    // replaces the dead entry.
    if (found != state.found.end() && found->second) return found->second;
    for (const auto& builtIn : BuiltIns()) {
        if (name != builtIn.name) continue;
        auto shader = AssetStore::Create<Shader>(name, builtIn.properties);
        state.found[name] = shader;
        return shader;
    }
    return {};
}

int32_t Shader::PropertyToID(const std::string& name) {
    // The candidate id is the next index of Names(): with three names known, a new one gets 3 and
    // is pushed to index 3. For a known name emplace changes nothing and the stored id is
    // returned.
    auto [at, added] = Ids().emplace(name, static_cast<int32_t>(Names().size()));
    if (added) Names().push_back(name);
    return at->second;
}

std::string Shader::IDToName(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= Names().size()) return {};
    return Names()[static_cast<size_t>(id)];
}

// The pointer leads into properties_, so it must not outlive the shader. Among duplicate names the
// first declared wins.
const ShaderProperty* Shader::FindProperty(const std::string& name) const {
    for (const auto& property : properties_)
        if (property.name == name) return &property;
    return nullptr;
}

} // namespace engine
