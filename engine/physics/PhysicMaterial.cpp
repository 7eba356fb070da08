/*
 * Creates surface materials, either from code or from the JSON text of a material file, and merges
 * the values of two touching materials. Parse checks the outer object, then fills a new material
 * key by key through ReadField, which reports a bad value with its file and field. Combine asks
 * Rank which of the two modes wins and applies that one. The registration block at the end exposes
 * the mode names and the material's properties to reflection.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/SceneFileError.h"
#include "engine/content/ValueReader.h"
#include "engine/lang/Exceptions.h"
#include "engine/object/AssetStore.h"
#include "engine/reflection/BoxConversion.h"
#include "engine/reflection/Registration.h"

namespace engine {

namespace {
// Precedence of the modes when two materials disagree.
int Rank(PhysicMaterialCombine mode) {
    // These ranks differ from the enum's own numbers, where Multiply is 1 and Minimum is 2.
    // Comparing the enum values directly would let Minimum beat Multiply; here Multiply wins with
    // 2 against 1.
    switch (mode) {
        case PhysicMaterialCombine::Average: return 0;
        case PhysicMaterialCombine::Minimum: return 1;
        case PhysicMaterialCombine::Multiply: return 2;
        case PhysicMaterialCombine::Maximum: return 3;
    }
    // Reached only for a value outside the four enumerators, which then ranks like Average.
    return 0;
}

template <class T>
T ReadField(const std::string& file, const nlohmann::json& body, const char* field) {
    try {
        // Lookup, reading and unboxing sit in one try block, so a failure in any of them that
        // derives from std::exception becomes a SceneFileError with the file and field attached.
        return UnboxAs<T>(ValueReader::ReadAs(typeid(T), body.at(field)));
    } catch (const std::exception& error) {
        throw SceneFileError(file, "", field, error.what());
    }
}
} // namespace

PhysicMaterial::PhysicMaterial() : Object(std::string()) {}

PhysicMaterial::PhysicMaterial(std::string name) : Object(std::move(name)) {}

// Only the name goes to the Object constructor; the base is not copy-constructed from source.
PhysicMaterial::PhysicMaterial(const PhysicMaterial& source)
    : Object(source.name()),
      dynamicFriction_(source.dynamicFriction_),
      staticFriction_(source.staticFriction_),
      bounciness_(source.bounciness_),
      frictionCombine_(source.frictionCombine_),
      bounceCombine_(source.bounceCombine_) {}

Ref<PhysicMaterial> PhysicMaterial::Create(std::string name) { return AssetStore::Create<PhysicMaterial>(std::move(name)); }

Ref<PhysicMaterial> PhysicMaterial::Create(const Ref<PhysicMaterial>& source) {
    // Checked first because the reference is dereferenced on the next line.
    if (!source) throw ArgumentNullError("source");
    return AssetStore::Create<PhysicMaterial>(*source);
}

std::shared_ptr<PhysicMaterial> PhysicMaterial::Parse(const std::string& contentPath, std::string_view text) {
    // With the last argument false, malformed text yields a discarded value instead of an
    // exception. That value is not an object, so bad syntax and a wrong layout end in the same
    // SceneFileError.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("physicMaterial") || !document["physicMaterial"].is_object())
        throw SceneFileError(contentPath, "", "physicMaterial", "a material file holds one object \"physicMaterial\"");
    const auto& body = document["physicMaterial"];
    // The file stem is the initial name, so "surfaces/Ice.json" gives "Ice" until a "name" key
    // replaces it.
    auto material = std::make_shared<PhysicMaterial>(std::filesystem::path(contentPath).stem().string());
    // Walking the keys present leaves absent fields at their defaults: an empty object gives 0.6
    // for both frictions and 0 bounciness. An unknown key throws, so a misspelt field is reported
    // rather than ignored.
    for (const auto& [key, value] : body.items()) {
        if (key == "name") material->set_name(ReadField<std::string>(contentPath, body, "name"));
        else if (key == "dynamicFriction") material->dynamicFriction_ = ReadField<float>(contentPath, body, "dynamicFriction");
        else if (key == "staticFriction") material->staticFriction_ = ReadField<float>(contentPath, body, "staticFriction");
        else if (key == "bounciness") material->bounciness_ = ReadField<float>(contentPath, body, "bounciness");
        else if (key == "frictionCombine")
            material->frictionCombine_ = ReadField<PhysicMaterialCombine>(contentPath, body, "frictionCombine");
        else if (key == "bounceCombine")
            material->bounceCombine_ = ReadField<PhysicMaterialCombine>(contentPath, body, "bounceCombine");
        else throw SceneFileError(contentPath, "", key, "a material has no such field");
    }
    return material;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // The higher rank decides for both sides: 0.6 with Average against 0.2 with Minimum uses
    // Minimum and gives 0.2.
    const PhysicMaterialCombine mode = Rank(modeA) >= Rank(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

} // namespace engine

// The five property names equal the field keys Parse accepts, apart from "name", which is not
// registered here.
ENGINE_REGISTRATION {
    using engine::PhysicMaterial;
    using M = engine::PhysicMaterialCombine;
    engine::Registration::Enum<M>("engine.PhysicMaterialCombine", {{M::Average, "Average"},
                                                                   {M::Multiply, "Multiply"},
                                                                   {M::Minimum, "Minimum"},
                                                                   {M::Maximum, "Maximum"}});
    engine::Registration::Class<PhysicMaterial>("engine.PhysicMaterial")
        .Base<engine::Object>()
        .Property("dynamicFriction", &PhysicMaterial::dynamicFriction, &PhysicMaterial::set_dynamicFriction)
        .Property("staticFriction", &PhysicMaterial::staticFriction, &PhysicMaterial::set_staticFriction)
        .Property("bounciness", &PhysicMaterial::bounciness, &PhysicMaterial::set_bounciness)
        .Property("frictionCombine", &PhysicMaterial::frictionCombine, &PhysicMaterial::set_frictionCombine)
        .Property("bounceCombine", &PhysicMaterial::bounceCombine, &PhysicMaterial::set_bounceCombine);
}
