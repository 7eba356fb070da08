#pragma once
// Reads a field's value from scene-file JSON as the boxed value of the field's
// type: numbers of every width (range-checked), bool, strings, enumerations by
// member name or number, vectors, quaternions and colours. Types of the game add
// their own readers.

#include <functional>
#include <string>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/lang/Box.h"

namespace engine {

class ValueReader {
public:
    /// Reads a value of one type; throws ArgumentError with the reason when the JSON does not fit.
    using Read = std::function<Box(const nlohmann::json& value)>;

    /// The value of type read from json; ArgumentError when the JSON does not fit the type,
    /// NotSupportedError when no reader knows the type.
    static Box ReadAs(std::type_index type, const nlohmann::json& value);
    /// Whether a reader (or an enumeration registration) knows the type.
    static bool Knows(std::type_index type);
    /// Adds or replaces the reader of a type.
    static void Register(std::type_index type, Read read);
};

} // namespace engine
