/*
 * Converts objects to and from JSON by walking the stored fields that reflection lists for their
 * type. Writing goes from Write through WriteObject and WriteValue, reading from Overwrite through
 * Parse, ReadObject and ReadValue; both recurse through a nested helper that limits class depth. A
 * field's ValueShape decides how it is handled, and a value that cannot be written is left out.
 * Types that implement the callback interface are called before their fields are written and after
 * they are read. References to engine objects travel as instance IDs, which a resolver shared by
 * the whole process turns back into objects.
 */
#include "engine/serialization/JsonUtility.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <optional>

#include "engine/console/Debug.h"
#include "engine/reflection/StoredValue.h"
#include "engine/reflection/ValueShape.h"
#include "engine/lang/Convert.h"
#include "engine/lang/Exceptions.h"
#include "engine/serialization/ISerializationCallbackReceiver.h"
#include "engine/serialization/SingleRange.h"

namespace engine {

namespace {

// Ordered, so members come out in field order.
using Json = nlohmann::ordered_json;

// Null until SetObjectResolver is called; until then, nonzero instance IDs leave their references
// unchanged.
std::atomic<JsonUtility::ObjectResolver> objectResolver{nullptr};

// A float as the shortest text that reads back as the same float, so 0.1f writes as 0.1.
double ShortestSingle(float value) {
    // Shortest float text fits easily in 32 characters. Widening 0.1f directly would print as
    // 0.10000000149011612; going through the text "0.1" gives the double that prints as 0.1.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

// Nested serialisable classes are written and read to this many levels, as in the engine (7):
// a class that stores an object of its own class would otherwise never end.
constexpr int kMaxClassDepth = 7;

// One of these lives for a whole Write call and is passed through the recursion, so the warning
// appears once however many branches hit the limit.
struct WriteDepth {
    int level = 0;
    bool warned = false;
};

Json WriteObject(const TypeInfo& type, const void* instance, WriteDepth& depth);

// The nested class at the next level, or nothing (with one warning per write) past the limit.
std::optional<Json> WriteNested(const TypeInfo& type, const void* instance, WriteDepth& depth) {
    // The root object is level 0 and not counted. The seventh nested class enters with level 6 and
    // is written; the eighth finds 7 and is left out.
    if (depth.level >= kMaxClassDepth) {
        if (!depth.warned)
            Debug::LogWarning("Serialization depth limit " + std::to_string(kMaxClassDepth) + " exceeded at '" +
                              type.FullName() +
                              "'. There may be an object composition cycle in one or more of your serialized classes.");
        depth.warned = true;
        return std::nullopt;
    }
    ++depth.level;
    Json written = WriteObject(type, instance, depth);
    --depth.level;
    return written;
}

std::optional<Json> WriteValue(const ValueShape& shape, const void* value, WriteDepth& depth) {
    switch (shape.kind) {
    case ShapeKind::Boolean: return Json(shape.getBits(value) != 0);
    case ShapeKind::Char:
    case ShapeKind::Integer:
    case ShapeKind::Enum: {
        const uint64_t bits = shape.getBits(value);
        // The sign decides how the same 64 bits are printed: all ones gives -1 for a signed field
        // and 18446744073709551615 for an unsigned one.
        return shape.isSigned ? Json(static_cast<int64_t>(bits)) : Json(bits);
    }
    case ShapeKind::Single: return Json(ShortestSingle(static_cast<float>(shape.getReal(value))));
    case ShapeKind::Double: return Json(shape.getReal(value));
    case ShapeKind::String: return Json(*static_cast<const std::string*>(value));
    case ShapeKind::Struct: {
        const TypeInfo* type = TypeInfo::Find(Type(shape.type));
        if (!type) return std::nullopt;
        return WriteNested(*type, value, depth);
    }
    case ShapeKind::Object: {
        const TypeInfo* type = TypeInfo::Find(Type(shape.elementType));
        if (!type) return std::nullopt;
        if (const void* target = shape.target(value)) return WriteNested(*type, target, depth);
        // A missing object is stored as a default one, as the engine's serialiser does.
        if (!type->HasDefaultConstructor()) return std::nullopt;
        // If the class holds an empty field of its own type, each fresh object leads to another,
        // and only the depth limit ends the chain.
        auto fresh = type->NewInstance();
        return WriteNested(*type, fresh.get(), depth);
    }
    case ShapeKind::Reference: return Json{{"instanceID", shape.instanceId(value)}};
    case ShapeKind::List: {
        Json array = Json::array();
        for (size_t i = 0, n = shape.size(value); i < n; ++i) {
            auto element = WriteValue(*shape.element, shape.at(value, i), depth);
            // One element that cannot be written drops the whole list, since skipping it would
            // shift the indices of those after it. The depth is passed on unchanged: lists do not
            // count as levels.
            if (!element) return std::nullopt;
            array.push_back(std::move(*element));
        }
        return array;
    }
    case ShapeKind::Box:
    case ShapeKind::Other: return std::nullopt;
    }
    return std::nullopt;
}

Json WriteObject(const TypeInfo& type, const void* instance, WriteDepth& depth) {
    // Must run before the loop, because the callback may fill the fields that are about to be
    // read. Nested objects get their own call when the recursion reaches them.
    if (auto* receiver = SerializationReceiver(type, instance)) receiver->OnBeforeSerialize();
    Json object = Json::object();
    for (const FieldInfo* field : type.SerializedFields()) {
        const void* address = StoredFieldAddress(type, *field, instance);
        if (!address) continue;
        if (auto value = WriteValue(field->Shape(), address, depth)) object[field->Name()] = std::move(*value);
    }
    return object;
}

void ReadObject(const TypeInfo& type, void* instance, const Json& json, int level);

// A nested class one level down; refused past the limit the writer keeps to.
void ReadNested(const TypeInfo& type, void* instance, const Json& json, int level) {
    // Counts as the writer does, so seven nested levels are accepted. Here the excess throws
    // instead of being left out, and fields read before that keep their new values.
    if (level >= kMaxClassDepth)
        throw ArgumentError("JSON parse error: serialised classes nested deeper than " +
                            std::to_string(kMaxClassDepth) + " levels at '" + type.FullName() + "'");
    ReadObject(type, instance, json, level + 1);
}

// Members of another JSON type than the field's are ignored, as unknown members are.
void ReadValue(const ValueShape& shape, void* value, const Json& json, int level) {
    switch (shape.kind) {
    case ShapeKind::Boolean:
        if (json.is_boolean()) shape.setBits(value, json.get<bool>() ? 1 : 0);
        return;
    case ShapeKind::Char:
    case ShapeKind::Integer:
    case ShapeKind::Enum:
        // The unsigned test comes first because the library also reports unsigned numbers as
        // integers, and values above the int64 maximum would not survive the signed path.
        if (json.is_number_unsigned()) shape.setBits(value, json.get<uint64_t>());
        else if (json.is_number_integer()) shape.setBits(value, static_cast<uint64_t>(json.get<int64_t>()));
        else if (json.is_number_float())
            shape.setBits(value, static_cast<uint64_t>(Convert::TruncToInt64(json.get<double>())));
        return;
    case ShapeKind::Single:
        if (json.is_number()) {
            // Stored as infinity it would write as null, which reads back as the default.
            const std::optional<float> single = ToSingle(json.get<double>());
            if (!single) throw ArgumentError("JSON parse error: " + json.dump() + " is beyond the range of a float");
            shape.setReal(value, *single);
        }
        return;
    case ShapeKind::Double:
        if (json.is_number()) shape.setReal(value, json.get<double>());
        return;
    case ShapeKind::String:
        if (json.is_string()) *static_cast<std::string*>(value) = json.get<std::string>();
        return;
    case ShapeKind::Struct:
        if (const TypeInfo* type = TypeInfo::Find(Type(shape.type)); type && json.is_object())
            ReadNested(*type, value, json, level);
        return;
    case ShapeKind::Object:
        if (const TypeInfo* type = TypeInfo::Find(Type(shape.elementType)); type && json.is_object()) {
            void* target = shape.target(value);
            // An existing object is filled in place, so members absent from the JSON keep their
            // values; a new one is made only when the field is empty.
            if (!target && shape.emplace) target = shape.emplace(value);
            if (target) ReadNested(*type, target, json, level);
        }
        return;
    case ShapeKind::Reference: {
        // The contains test has to come before the indexing: on a const JSON object, looking up a
        // missing key with [] is undefined.
        if (!json.is_object() || !json.contains("instanceID") || !json["instanceID"].is_number_integer()) return;
        const auto id = json["instanceID"].get<int64_t>();
        // Loaded once, so the null test and the call use the same function even if the resolver is
        // replaced meanwhile.
        JsonUtility::ObjectResolver resolve = objectResolver.load();
        // ID 0 stands for no object and clears the reference, with or without a resolver.
        if (id == 0) shape.set(value, Box());
        else if (resolve && id >= INT32_MIN && id <= INT32_MAX) {
            try {
                shape.set(value, Box(resolve(static_cast<int32_t>(id))));
            } catch (const ArgumentError&) {
                // An object of another type than the field's: the reference stays as it was.
            }
        }
        return;
    }
    case ShapeKind::List:
        if (!json.is_array() || !shape.resize) return;
        // A list is replaced as a whole: elements start from their defaults.
        shape.resize(value, 0);
        shape.resize(value, json.size());
        // The level is not raised, matching the writer. An element of the wrong JSON type keeps
        // its default and its place in the list.
        for (size_t i = 0; i < json.size(); ++i) ReadValue(*shape.element, shape.at(value, i), json[i], level);
        return;
    case ShapeKind::Box:
    case ShapeKind::Other: return;
    }
}

void ReadObject(const TypeInfo& type, void* instance, const Json& json, int level) {
    for (const FieldInfo* field : type.SerializedFields()) {
        auto member = json.find(field->Name());
        // The loop follows the type's fields, not the JSON's members: a missing member leaves the
        // field as it was, and unknown members are never looked at.
        if (member == json.end()) continue;
        if (void* address = StoredFieldAddress(type, *field, instance)) ReadValue(field->Shape(), address, *member, level);
    }
    // Runs last, when the fields are filled and nested objects have already had their own
    // callbacks. A throw during reading skips it.
    if (auto* receiver = SerializationReceiver(type, instance)) receiver->OnAfterDeserialize();
}

Json Parse(std::string_view text) {
    try {
        Json json = Json::parse(text.begin(), text.end());
        if (!json.is_object()) throw ArgumentError("JSON must represent an object type.");
        return json;
    } catch (const Json::exception& error) {
        throw ArgumentError(std::string("JSON parse error: ") + error.what());
    }
}

const TypeInfo& InstanceType(const Box& obj) {
    const TypeInfo* type = TypeInfo::OfInstance(obj);
    if (!type || type->IsEnum())
        throw ArgumentError("JsonUtility cannot serialise an object of type '" + obj.TypeOf().FullName() + "'.");
    return *type;
}

} // namespace

std::string JsonUtility::ToJson(const Box& obj, bool prettyPrint) {
    // Null gives an empty string, which Parse would refuse as input.
    if (obj.IsNull()) return "";
    const TypeInfo& type = InstanceType(obj);
    std::shared_ptr<void> instance = type.InstancePointer(obj, false);
    return Write(type, instance.get(), prettyPrint);
}

std::string JsonUtility::Write(const TypeInfo& type, const void* instance, bool prettyPrint) {
    WriteDepth depth;
    // An indent of -1 writes everything on one line. Non-ASCII text stays as UTF-8, and invalid
    // byte sequences become replacement characters instead of throwing.
    return WriteObject(type, instance, depth).dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

Box JsonUtility::FromJson(std::string_view json, const TypeInfo& type) {
    // New instances come from the type's default constructor; engine objects are refused here and
    // can only be filled through FromJsonOverwrite.
    if (type.IsEngineObject() || type.IsEnum() || !type.HasDefaultConstructor())
        throw ArgumentError("Cannot deserialize JSON to new instances of type '" + type.FullName() + "'.");
    std::shared_ptr<void> instance = type.NewInstance();
    Overwrite(json, type, instance.get());
    return type.BoxInstance(instance);
}

void JsonUtility::FromJsonOverwrite(std::string_view json, const Box& objectToOverwrite) {
    if (objectToOverwrite.IsNull()) throw ArgumentNullError("objectToOverwrite");
    const TypeInfo& type = InstanceType(objectToOverwrite);
    // Reading into a boxed value would change the copy in the box and not the caller's variable,
    // so it is refused.
    if (type.IsValueType())
        throw ArgumentError("A boxed " + type.FullName() + " is a copy; overwrite the value itself.", "objectToOverwrite");
    std::shared_ptr<void> instance = type.InstancePointer(objectToOverwrite, true);
    Overwrite(json, type, instance.get());
}

void JsonUtility::Overwrite(std::string_view json, const TypeInfo& type, void* instance) {
    // The text is parsed completely before the first field is touched, so malformed JSON leaves
    // the instance unchanged.
    ReadObject(type, instance, Parse(json), 0);
}

void JsonUtility::SetObjectResolver(ObjectResolver resolver) { objectResolver.store(resolver); }

} // namespace engine
