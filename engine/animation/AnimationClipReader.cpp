/*
 * Turns the JSON text of a clip file into an AnimationClip, checking each value before it is used.
 * Parse reads the clip's own fields and hands each curve entry to ReadCurve, which reads its keys
 * through ReadKey and stores the result with SetCurve. A Place travels along and knows the file
 * and curve, so a failure anywhere becomes a SceneFileError that says where. The clip is returned
 * only at the end, so a failure yields no partial clip.
 */
#include "engine/animation/AnimationClipReader.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/ValueReader.h"
#include "engine/reflection/BoxConversion.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Where in the file a value is: the curve ("" for the clip itself) and the field.
struct Place {
    // A reference, so the path string must outlive the Place.
    const std::string& file;
    std::string curve;

    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
        throw SceneFileError(file, curve, field, reason);
    }

    // The result points into body and is valid only as long as body is. The prefix serves only the
    // error message, as in "keys[3].time".
    const Json& Require(const Json& body, const char* field, const std::string& prefix = {}) const {
        const auto found = body.find(field);
        if (found == body.end()) Fail(prefix + field, "missing");
        return *found;
    }

    float Number(const Json& value, const std::string& field) const {
        if (!value.is_number()) Fail(field, "not a number");
        const double number = value.get<double>();
        // The range is tested in double before narrowing: 1e39 is finite as a double but does not
        // fit a float.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
            Fail(field, "not a finite number");
        return static_cast<float>(number);
    }

    std::string Text(const Json& value, const std::string& field) const {
        if (!value.is_string()) Fail(field, "not a text");
        return value.get<std::string>();
    }

    void OnlyFields(const Json& body, std::initializer_list<std::string_view> known, const std::string& prefix) const {
        for (const auto& [key, value] : body.items()) {
            bool found = false;
            for (const auto name : known) found = found || key == name;
            if (!found) Fail(prefix + key, "no such field");
        }
    }
};

Keyframe ReadKey(const Place& place, const Json& key, const std::string& prefix) {
    if (!key.is_object()) place.Fail(prefix, "a key is an object");
    place.OnlyFields(key, {"time", "value", "inTangent", "outTangent"}, prefix + ".");
    Keyframe frame;
    frame.time = place.Number(place.Require(key, "time", prefix + "."), prefix + ".time");
    frame.value = place.Number(place.Require(key, "value", prefix + "."), prefix + ".value");
    // Tested with contains first because operator[] on a const JSON object requires the key to
    // exist.
    if (key.contains("inTangent")) frame.inTangent = place.Number(key["inTangent"], prefix + ".inTangent");
    if (key.contains("outTangent")) frame.outTangent = place.Number(key["outTangent"], prefix + ".outTangent");
    return frame;
}

void ReadCurve(const std::string& file, const Json& entry, size_t index, AnimationClip& clip) {
    Place place{file, "curves[" + std::to_string(index) + "]"};
    if (!entry.is_object()) place.Fail("", "a curve is an object");
    place.OnlyFields(entry, {"path", "property", "keys"}, "");
    const std::string path = place.Text(place.Require(entry, "path"), "path");
    const std::string property = place.Text(place.Require(entry, "property"), "property");
    // From here on errors also name the path and property, as in "curves[2] 'Hips/Leg'
    // localRotation.z"; earlier ones have only the index.
    place.curve += " '" + path + "' " + property;
    const auto channel = AnimationClip::ChannelOf(property);
    if (!channel) place.Fail("property", "not an animated transform property");
    // SetCurve would silently replace the earlier curve, so a repeat has to be caught here.
    for (const auto& other : clip.Curves())
        if (other.path == path && other.channel == *channel) place.Fail("property", "the curve is given twice");

    const Json& keys = place.Require(entry, "keys");
    if (!keys.is_array() || keys.empty()) place.Fail("keys", "a curve has a list of at least one key");
    std::vector<Keyframe> frames;
    frames.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string prefix = "keys[" + std::to_string(i) + "]";
        frames.push_back(ReadKey(place, keys[i], prefix));
        // Equal times fail too: 0, 0.5, 0.5 is refused at "keys[2].time". The check must come
        // before AnimationCurve is built, since that sorts its keys and would hide a wrong order.
        if (i > 0 && !(frames[i].time > frames[i - 1].time)) place.Fail(prefix + ".time", "keys out of time order");
    }
    clip.SetCurve(path, Type::Of<Transform>(), property, AnimationCurve(std::move(frames)));
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClipReader::Parse(const std::string& contentPath, std::string_view text) {
    const Place place{contentPath, ""};
    // With exceptions turned off, bad syntax gives a discarded value that is not an object, so it
    // fails in the check below with the file named.
    const auto document = Json::parse(text, nullptr, false);
    if (!document.is_object() || document.size() != 1 || !document.contains(kKey) || !document[kKey].is_object())
        place.Fail(std::string(kKey), "a clip file holds one object \"animationClip\"");
    const Json& body = document[kKey];
    place.OnlyFields(body, {"name", "frameRate", "wrapMode", "curves"}, "");

    // The file name is the default: "clips/Walk.json" gives "Walk" unless a name field replaces
    // it.
    auto clip = std::make_shared<AnimationClip>(std::filesystem::path(contentPath).stem().string());
    if (body.contains("name")) clip->set_name(place.Text(body["name"], "name"));
    if (body.contains("frameRate")) clip->set_frameRate(place.Number(body["frameRate"], "frameRate"));
    if (body.contains("wrapMode")) {
        try {
            // A conversion error does not know the file, so it is caught and raised again through
            // Place with its message kept.
            clip->set_wrapMode(UnboxAs<WrapMode>(ValueReader::ReadAs(typeid(WrapMode), body["wrapMode"])));
        } catch (const std::exception& error) {
            place.Fail("wrapMode", error.what());
        }
    }
    const Json& curves = place.Require(body, "curves");
    if (!curves.is_array()) place.Fail("curves", "not a list");
    // Curves go into the clip one by one, which lets ReadCurve compare each with those before it.
    // An empty list is accepted and gives a clip of length 0.
    for (size_t i = 0; i < curves.size(); ++i) ReadCurve(contentPath, curves[i], i, *clip);
    return clip;
}

} // namespace engine
