#pragma once
// Converters that store an engine vector as three named floats and a rotation as
// four, found by value type through a table. The table's chaining operations are not
// available.

#include <nlohmann/json.hpp>

#include "engine/lang/Type.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ValueConverter {
public:
    virtual ~ValueConverter() = default;
    /// The value type the converter stores.
    virtual engine::Type ValueType() const = 0;
};

class Vector3Converter final : public ValueConverter {
public:
    engine::Type ValueType() const override { return engine::Type::Of<engine::Vector3>(); }
    static nlohmann::json Store(const engine::Vector3& value);
    static engine::Vector3 Load(const nlohmann::json& stored);
};

class QuaternionConverter final : public ValueConverter {
public:
    engine::Type ValueType() const override { return engine::Type::Of<engine::Quaternion>(); }
    static nlohmann::json Store(const engine::Quaternion& value);
    static engine::Quaternion Load(const nlohmann::json& stored);
};

class ValueConverterTable {
public:
    /// The converter of a value type, or none.
    static const ValueConverter* Find(const engine::Type& type);
    /// Not available: throws NotImplementedError.
    static void Prepend(const ValueConverter& converter);
    /// Not available: throws NotImplementedError.
    static void Append(const ValueConverter& converter);
};

} // namespace skarvel
