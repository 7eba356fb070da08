/*
 * Turns vectors and quaternions into JSON objects with one named float per component and back.
 * Store and Load are static and belong to the concrete converters, so a converter obtained from
 * the table through its base type tells only which value type it handles.
 */
#include "audio/recording/ValueConverters.h"

#include "audio/CaptureTexts.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

using namespace CaptureTexts;

// A braced list in which every element is a pair starting with a string becomes a JSON object, not
// an array of arrays.
nlohmann::json Vector3Converter::Store(const engine::Vector3& value) {
    return {{ValueNameX, value.x}, {ValueNameY, value.y}, {ValueNameZ, value.z}};
}

// Throws a JSON exception when a component is missing or not a number; no default is filled in.
// Extra keys are ignored.
engine::Vector3 Vector3Converter::Load(const nlohmann::json& stored) {
    return {stored.at(ValueNameX).get<float>(), stored.at(ValueNameY).get<float>(), stored.at(ValueNameZ).get<float>()};
}

nlohmann::json QuaternionConverter::Store(const engine::Quaternion& value) {
    return {{ValueNameX, value.x}, {ValueNameY, value.y}, {ValueNameZ, value.z}, {ValueNameW, value.w}};
}

engine::Quaternion QuaternionConverter::Load(const nlohmann::json& stored) {
    return {stored.at(ValueNameX).get<float>(), stored.at(ValueNameY).get<float>(), stored.at(ValueNameZ).get<float>(),
            stored.at(ValueNameW).get<float>()};
}

// The converters are function-local statics, built on the first call and alive until the program
// ends, so the caller may keep the pointer but must not delete it.
const ValueConverter* ValueConverterTable::Find(const engine::Type& type) {
    static const Vector3Converter vector;
    static const QuaternionConverter rotation;
    // The casts give both pointers the same type, without which the braced list could not be
    // deduced.
    for (const ValueConverter* converter : {static_cast<const ValueConverter*>(&vector),
                                            static_cast<const ValueConverter*>(&rotation)})
        if (converter->ValueType() == type) return converter;
    return nullptr;
}

void ValueConverterTable::Prepend(const ValueConverter&) { throw engine::NotImplementedError("The method or operation is not implemented."); }

void ValueConverterTable::Append(const ValueConverter&) { throw engine::NotImplementedError("The method or operation is not implemented."); }

} // namespace skarvel
