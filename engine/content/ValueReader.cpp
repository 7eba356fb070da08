/*
 * Turns JSON values into boxed values of a requested C++ type. ReadAs looks the type up in a table
 * of reader functions shared by the whole process, falls back to registered enumerations, and
 * throws when neither knows the type. The table is filled with the built-in readers on first use
 * and guarded by a mutex; Register adds to it or replaces entries. Readers report unsuitable JSON
 * through Reject, which quotes the start of the offending value.
 */
#include "engine/content/ValueReader.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/lang/EnumInfo.h"
#include "engine/serialization/SingleRange.h"

namespace engine {

namespace {

using json = nlohmann::json;

// The start of the value's compact text, written without recursion: a rejected value can be
// nested deeper than the stack would take, and only its first characters are shown anyway.
std::string Shown(const json& value) {
    constexpr size_t kShown = 40;
    struct Open {
        const json* container;
        json::const_iterator next;
        bool first;
    };
    // Stands in for the call stack: one entry per container begun but not yet closed, pointing
    // into the value instead of copying it.
    std::vector<Open> open;
    std::string text;
    auto write = [&](const json& item) {
        if (!item.is_structured()) {
            // With the default error handler dump throws on invalid UTF-8, which would replace the
            // intended ArgumentError by a JSON exception.
            const std::string scalar = item.dump(-1, ' ', false, json::error_handler_t::replace);
            // One character more than is shown, so that the length test at the end can still tell
            // a cut text from one of exactly 40 characters.
            text += scalar.substr(0, kShown + 1);
            return;
        }
        text += item.is_object() ? '{' : '[';
        open.push_back({&item, item.cbegin(), true});
    };
    write(value);
    while (!open.empty() && text.size() <= kShown) {
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            text += top.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (!top.first) text += ',';
        top.first = false;
        const json& item = *top.next;
        if (top.container->is_object()) text += json(top.next.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
        // Must happen before write(): that may push onto open and move its elements, leaving top
        // dangling. item stays valid because it lies in the JSON, not in the vector.
        ++top.next;
        write(item);
    }
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

[[noreturn]] void Reject(const json& value, const std::string& expected) {
    throw ArgumentError("expected " + expected + ", found " + Shown(value));
}

template <class I>
Box ReadInteger(const json& value, const char* name) {
    // The parser stores non-negative integers as unsigned, so this is the usual branch; 300 for a
    // uint8_t is above 255 and is rejected. Negative ones go to the next branch, and 3.0 counts as
    // a float and fits neither.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) Reject(value, std::string("an ") + name);
        return Box(static_cast<I>(v));
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        // The upper bound is compared as unsigned because the maximum of uint64_t does not fit
        // int64_t. For int8_t, -128 passes and -129 is rejected; for unsigned types the minimum is
        // 0, so every negative number fails.
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max())))
            Reject(value, std::string("an ") + name);
        return Box(static_cast<I>(v));
    }
    Reject(value, std::string("an ") + name);
}

double ReadNumber(const json& value, const char* expected) {
    if (!value.is_number()) Reject(value, expected);
    return value.get<double>();
}

float ReadFloat(const json& value, const char* expected = "a number") {
    const double v = ReadNumber(value, expected);
    // ToSingle gives no value when the double cannot be held as a float; that gets its own
    // message, since the JSON was a number after all.
    const std::optional<float> single = ToSingle(v);
    if (!single) Reject(value, "a number in float range");
    return *single;
}

// Components as an array [x, y, ...] or an object {"x": .., "y": ..}; missing trailing ones take fallback.
template <size_t N>
std::array<float, N> ReadComponents(const json& value, const std::array<const char*, N>& keys, size_t required,
                                    const std::array<float, N>& fallback, const char* expected) {
    // Starting from the fallback fills whatever the file leaves out: the colour [1, 0.5, 0] has 3
    // required parts and keeps the fallback 1 as its fourth.
    std::array<float, N> out = fallback;
    if (value.is_array()) {
        if (value.size() < required || value.size() > N) Reject(value, expected);
        for (size_t i = 0; i < value.size(); ++i) out[i] = ReadFloat(value[i], expected);
        return out;
    }
    if (value.is_object()) {
        for (size_t i = 0; i < N; ++i) {
            auto found = value.find(keys[i]);
            if (found != value.end()) out[i] = ReadFloat(*found, expected);
            else if (i < required) Reject(value, expected);
        }
        // Keys outside the list are refused rather than ignored, so a misspelt name, or a "z"
        // given to a Vector2, is reported.
        for (const auto& item : value.items()) {
            bool known = false;
            for (const char* key : keys) known = known || item.key() == key;
            if (!known) Reject(value, expected);
        }
        return out;
    }
    Reject(value, expected);
}

// bits carries the number widened to 64 bits, with negative ones sign-extended. Narrowing brings
// them back: -1 arrives as all ones and becomes -1 again as an int8_t.
Box BoxBits(uint64_t bits, detail::IntegerWidth width, std::type_index type) {
    // Registered enumerations box as themselves; others as their underlying integer, which unboxes as them.
    if (const TypeInfo* info = TypeInfo::Find(Type(type)); info && info->IsEnum()) return info->EnumValue(bits);
    using W = detail::IntegerWidth;
    switch (width) {
        case W::SByte: return Box(static_cast<int8_t>(bits));
        case W::Byte: return Box(static_cast<uint8_t>(bits));
        case W::Int16: return Box(static_cast<int16_t>(bits));
        case W::UInt16: return Box(static_cast<uint16_t>(bits));
        case W::Int32: return Box(static_cast<int32_t>(bits));
        case W::UInt32: return Box(static_cast<uint32_t>(bits));
        case W::Int64: return Box(static_cast<int64_t>(bits));
        case W::UInt64: return Box(static_cast<uint64_t>(bits));
    }
    return Box(static_cast<int32_t>(bits));
}

// Member names ("Run", or "A, B" for flags) or the number; boxed as the underlying integer,
// which unboxes as the enumeration.
Box ReadEnum(const EnumInfo& info, const json& value) {
    const char* expected = "a member name or number of the enumeration";
    if (value.is_number_integer() || value.is_number_unsigned()) {
        const uint64_t bits = value.is_number_unsigned() ? value.get<uint64_t>()
                                                         : static_cast<uint64_t>(value.get<int64_t>());
        return BoxBits(bits, info.UnderlyingWidth(), info.Type());
    }
    if (!value.is_string()) Reject(value, expected);
    const auto text = value.get<std::string>();
    // The whole text is tried as one name first; only flags enumerations go on to be split at
    // commas.
    if (auto bits = info.ValueOf(text, false)) return BoxBits(*bits, info.UnderlyingWidth(), info.Type());
    if (!info.IsFlags()) Reject(value, expected);
    uint64_t bits = 0;
    size_t start = 0;
    // For "Run, Jump" the first pass takes "Run" and sets start to 4, the second takes " Jump" up
    // to the end at 9 and sets start to 10, which ends the loop. Because of <=, a trailing comma
    // yields one more, empty name that is looked up like the others.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string name = text.substr(start, comma - start);
        // For a name of spaces only, find_first_not_of gives npos and this clears it; in the next
        // line npos + 1 wraps to 0, which is harmless on an empty string.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        auto flag = info.ValueOf(name, false);
        if (!flag) Reject(value, expected);
        // Flags are combined by OR, so their order and repetitions make no difference. One unknown
        // name rejects the whole text.
        bits |= *flag;
        start = comma + 1;
    }
    return BoxBits(bits, info.UnderlyingWidth(), info.Type());
}

struct Registry {
    std::mutex lock;
    std::unordered_map<std::type_index, ValueReader::Read> readers;
};

Registry& Readers() {
    // Built once, on first use, and the language makes concurrent first calls wait. It is never
    // deleted, so it can still be used while static objects are being destroyed.
    static auto* registry = [] {
        auto* built = new Registry();
        auto& r = built->readers;
        r[typeid(bool)] = [](const json& v) {
            if (!v.is_boolean()) Reject(v, "true or false");
            return Box(v.get<bool>());
        };
        r[typeid(int8_t)] = [](const json& v) { return ReadInteger<int8_t>(v, "8-bit integer"); };
        r[typeid(uint8_t)] = [](const json& v) { return ReadInteger<uint8_t>(v, "unsigned 8-bit integer"); };
        r[typeid(int16_t)] = [](const json& v) { return ReadInteger<int16_t>(v, "16-bit integer"); };
        r[typeid(uint16_t)] = [](const json& v) { return ReadInteger<uint16_t>(v, "unsigned 16-bit integer"); };
        r[typeid(int32_t)] = [](const json& v) { return ReadInteger<int32_t>(v, "integer"); };
        r[typeid(uint32_t)] = [](const json& v) { return ReadInteger<uint32_t>(v, "unsigned integer"); };
        r[typeid(int64_t)] = [](const json& v) { return ReadInteger<int64_t>(v, "integer"); };
        r[typeid(uint64_t)] = [](const json& v) { return ReadInteger<uint64_t>(v, "unsigned integer"); };
        // A layer mask is its bits, written signed or unsigned (all 32 layers as -1 or 4294967295).
        r[typeid(LayerMask)] = [](const json& v) {
            // is_number_integer is true for unsigned numbers as well, so both notations pass. The
            // range depends on how the number is stored; -1 and 4294967295 then give the same 32
            // bits.
            if (!v.is_number_integer()) Reject(v, "a layer mask (an integer)");
            const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= 0xFFFFFFFFull
                                                     : v.get<int64_t>() >= std::numeric_limits<int32_t>::min();
            if (!fits) Reject(v, "a layer mask (32 bits)");
            const auto bits = v.is_number_unsigned() ? static_cast<uint32_t>(v.get<uint64_t>())
                                                     : static_cast<uint32_t>(v.get<int64_t>());
            return Box(LayerMask(static_cast<int32_t>(bits)));
        };
        r[typeid(float)] = [](const json& v) { return Box(ReadFloat(v)); };
        r[typeid(double)] = [](const json& v) { return Box(ReadNumber(v, "a number")); };
        r[typeid(std::string)] = [](const json& v) {
            if (v.is_null()) return Box(std::string());
            if (!v.is_string()) Reject(v, "a string");
            return Box(v.get<std::string>());
        };
        // Absent (null) is not the empty text here.
        r[typeid(std::optional<std::string>)] = [](const json& v) {
            // An empty box stands for the absent text. A present one is boxed as a plain
            // std::string, not as an optional.
            if (v.is_null()) return Box();
            if (!v.is_string()) Reject(v, "a string or null");
            return Box(v.get<std::string>());
        };
        r[typeid(Vector2)] = [](const json& v) {
            auto c = ReadComponents<2>(v, {"x", "y"}, 2, {0, 0}, "a vector [x, y]");
            return Box(Vector2(c[0], c[1]));
        };
        r[typeid(Vector3)] = [](const json& v) {
            auto c = ReadComponents<3>(v, {"x", "y", "z"}, 3, {0, 0, 0}, "a vector [x, y, z]");
            return Box(Vector3(c[0], c[1], c[2]));
        };
        r[typeid(Vector4)] = [](const json& v) {
            auto c = ReadComponents<4>(v, {"x", "y", "z", "w"}, 4, {0, 0, 0, 0}, "a vector [x, y, z, w]");
            return Box(Vector4(c[0], c[1], c[2], c[3]));
        };
        r[typeid(Quaternion)] = [](const json& v) {
            // All four parts are required, so the fallback never shows in a result; only the
            // colour reader below accepts fewer.
            auto c = ReadComponents<4>(v, {"x", "y", "z", "w"}, 4, {0, 0, 0, 1}, "a quaternion [x, y, z, w]");
            return Box(Quaternion(c[0], c[1], c[2], c[3]));
        };
        r[typeid(Color)] = [](const json& v) {
            auto c = ReadComponents<4>(v, {"r", "g", "b", "a"}, 3, {0, 0, 0, 1}, "a colour [r, g, b] or [r, g, b, a]");
            return Box(Color(c[0], c[1], c[2], c[3]));
        };
        return built;
    }();
    return *registry;
}

} // namespace

Box ValueReader::ReadAs(std::type_index type, const json& value) {
    Read read;
    {
        // The reader is copied under the lock and called after its release. A reader may therefore
        // call ReadAs or Register itself without deadlocking on the mutex, and replacing it
        // meanwhile does not destroy the copy in use.
        auto& registry = Readers();
        std::lock_guard guard(registry.lock);
        auto found = registry.readers.find(type);
        if (found != registry.readers.end()) read = found->second;
    }
    if (read) return read(value);
    // Enumerations come second, so a reader registered for an enumeration type takes precedence
    // over its member names.
    if (auto info = EnumInfo::Find(type)) return ReadEnum(*info, value);
    throw NotSupportedError("no reader for values of type " + Type(type).FullName());
}

bool ValueReader::Knows(std::type_index type) {
    {
        auto& registry = Readers();
        std::lock_guard guard(registry.lock);
        if (registry.readers.count(type)) return true;
    }
    // Consults the same two sources as ReadAs, so true means that a reader will be tried, not that
    // a given value will fit.
    return EnumInfo::Find(type) != nullptr;
}

void ValueReader::Register(std::type_index type, Read read) {
    auto& registry = Readers();
    std::lock_guard guard(registry.lock);
    // An existing entry is overwritten, built-in ones included; later reads of that type use the
    // new reader.
    registry.readers[type] = std::move(read);
}

} // namespace engine
