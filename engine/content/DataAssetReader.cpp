/*
 * Builds a ScriptableObject from JSON text in two passes over the same fields. Parse picks the
 * class, runs ReadFields without an object to check the values, then creates the object and runs
 * ReadFields again to fill it. Referenced assets are loaded only in the second pass, so one that
 * is missing or of the wrong class is reported there, and the half-filled object is dropped with
 * its shared pointer.
 */
#include "engine/content/DataAssetReader.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/content/StoredFieldReader.h"
#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/StoredValue.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/serialization/ISerializationCallbackReceiver.h"

namespace engine {

namespace {

using json = nlohmann::json;

const TypeInfo& AssetType(const std::string& file, const json& document) {
    // Unknown keys are tested first, so a misspelt "field" is reported under its own name instead
    // of leaving the asset silently at its defaults.
    for (const auto& item : document.items())
        if (item.key() != "asset" && item.key() != "fields")
            throw SceneFileError(file, "", item.key(), "a data asset holds only \"asset\" and \"fields\"");
    const auto name = document.find("asset");
    if (name == document.end() || !name->is_string())
        throw SceneFileError(file, "", "asset", "expected the full name of a ScriptableObject class");
    const TypeInfo* type = TypeInfo::Find(name->get<std::string>());
    // The default constructor is required because Parse creates the object without arguments.
    if (!type || !type->IsAssignableTo(TypeInfo::Of<ScriptableObject>()) || !type->HasDefaultConstructor())
        throw SceneFileError(file, "", "asset", "no ScriptableObject class '" + name->get<std::string>() + "'");
    return *type;
}

const FieldInfo& StoredField(const std::string& file, const TypeInfo& type, const std::string& name) {
    for (const FieldInfo* field : type.SerializedFields())
        if (field->Name() == name) return *field;
    throw SceneFileError(file, "", name, type.FullName() + " has no stored field of that name");
}

// An asset reference of the file; only asset paths and null, as nothing else is in the file.
ReferenceDescription AssetReference(const json& value) {
    ReferenceDescription reference = SceneFileReader::ReadReference(value, 0);
    if (reference.id != 0) throw ArgumentError("a data asset refers only to assets: {\"asset\": \"path\"} or null");
    return reference;
}

// A null reference gives an empty box. Otherwise the loaded object must pass the field's own class
// test, so a path to an existing asset of another class is an error.
Box LoadReference(const json& value, const ValueShape& shape) {
    const ReferenceDescription reference = AssetReference(value);
    if (reference.asset.empty()) return {};
    Ref<Object> asset = Assets::Load(reference.asset);
    if (!asset || !shape.accepts(*asset.Get()))
        throw ArgumentError("the asset '" + reference.asset + "' is not a " + Type(shape.elementType).FullName());
    return Box(asset);
}

// Reads every field of the file into instance, or only checks them when instance is null.
void ReadFields(const std::string& file, const TypeInfo& type, const json& fields, void* instance) {
    for (const auto& item : fields.items()) {
        const FieldInfo& field = StoredField(file, type, item.key());
        try {
            // An inherited field needs a pointer to the base part that declares it, which may lie
            // at another address than the whole object.
            void* declaring = instance ? type.Upcast(instance, field.DeclaringType()) : nullptr;
            if (instance) StoredFieldReader::Read(field, declaring, item.value(), LoadReference);
            else
                StoredFieldReader::Read(field, nullptr, item.value(), [](const json& value, const ValueShape&) {
                    AssetReference(value);
                    return Box();
                });
        } catch (const SceneFileError&) {
            throw;
        } catch (const std::exception& error) {
            throw SceneFileError(file, "", item.key(), error.what());
        }
    }
}

} // namespace

std::shared_ptr<ScriptableObject> DataAssetReader::Parse(const std::string& contentPath, std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // Broken JSON and a valid "[1]" therefore end in the same error below.
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object()) throw SceneFileError(contentPath, "", "", "a data asset is one JSON object");
    const TypeInfo& type = AssetType(contentPath, document);
    // Static so that the reference below has something lasting to bind to when "fields" is left
    // out; both passes then loop zero times and the defaults stay.
    static const json noFields = json::object();
    const auto found = document.find("fields");
    const json& fields = found == document.end() ? noFields : *found;
    if (!fields.is_object()) throw SceneFileError(contentPath, "", "fields", "expected an object of stored fields");

    ReadFields(contentPath, type, fields, nullptr);  // a rejected file creates nothing
    auto asset = std::dynamic_pointer_cast<ScriptableObject>(type.CreateObject());
    asset->set_name(std::filesystem::path(contentPath).stem().string());
    auto instance = type.InstancePointer(Box(Ref<Object>(asset.get())), true);
    ReadFields(contentPath, type, fields, instance.get());
    // Runs after the last field is written, so the callback sees the complete stored state.
    // Classes without the callback give null here.
    if (auto* receiver = SerializationReceiver(type, instance.get())) receiver->OnAfterDeserialize();
    return asset;
}

} // namespace engine
