/*
 * Implements Box's type, text, equality and hash by visiting whichever alternative its storage
 * variant holds. Built-in values are handled in place, engine objects through their Ref, shared
 * objects through their PlainOps table and value structs through their ValueHolder. The detail
 * functions at the top serve the templates in the header, which know a cast's target only as a
 * type_info.
 */
#include "engine/lang/Box.h"

#include <bit>
#include <cmath>
#include <cxxabi.h>

namespace engine {

namespace detail {

// The Itanium ABI's run-time cast, the one a dynamic_cast expression compiles to; it
// lets a box cast a plain object whose static type it knows only as a type_info.
void* DynamicCast(void* object, const std::type_info& staticType, const std::type_info& target) {
    // Valid only for class types; Box::CastShared checks is_class before it calls the cast
    // operation.
    auto* to = static_cast<const abi::__class_type_info*>(&target);
    // __dynamic_cast leaves casts to a base to the compiler and fails them; the type info does them.
    void* base = object;
    if (staticType.__do_upcast(to, &base)) return base;
    // The -1 gives no hint about how the two types are related, so the runtime searches the
    // object's real hierarchy. This needs a polymorphic object, which PlainOpsFor::Cast ensures.
    return abi::__dynamic_cast(object, static_cast<const abi::__class_type_info*>(&staticType), to, -1);
}

int32_t TextHash(std::string_view text) noexcept {
    // FNV-1a: stable for the process (and across runs, which the runtime does not promise).
    constexpr uint32_t kPrime = 16777619u;
    uint32_t hash = 2166136261u;
    // Read as unsigned bytes, so the hash does not depend on whether char is signed.
    const auto* c = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = c + text.size();
    // Two characters a turn: the same hash with half the loop overhead.
    for (; end - c >= 2; c += 2) hash = (((hash ^ c[0]) * kPrime) ^ c[1]) * kPrime;
    // An odd length leaves one byte: for "abc" the loop takes a and b, and this line takes c.
    // Empty text skips both and returns the start value.
    if (c != end) hash = (hash ^ *c) * kPrime;
    return static_cast<int32_t>(hash);
}

} // namespace detail

namespace {

// Merges several lambdas into one callable for std::visit. Overload resolution prefers an exact
// plain lambda, so a generic one serves just the alternatives that have none of their own.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// clang 16 does not deduce an aggregate's pack from its initialisers.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// XORs the upper and lower halves: 0x0000000100000002 gives 1 ^ 2 = 3, and a 64-bit -1 gives 0.
constexpr int32_t Fold(uint64_t bits) { return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32)); }

const char* kEnumFormats = "Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".";

void AppendEnum(std::string& out, const detail::EnumValue& e, std::string_view format) {
    // An empty format means G. Anything longer than one letter becomes 0 and lands in the default
    // case, so "X8" throws for an enumeration although it is valid for an integer.
    char letter = format.empty() ? 'G' : format[0];
    if (format.size() > 1) letter = 0;
    switch (letter) {
    case 'G':
    case 'g':
    case 'F':
    case 'f':
        // When the type has no EnumInfo or the value has no name, control falls through and the
        // number is written instead.
        if (auto info = EnumInfo::Find(e.type))
            if (auto name = info->NameOf(e.bits, letter == 'F' || letter == 'f')) {
                out += *name;
                return;
            }
        [[fallthrough]];
    case 'D':
    case 'd':
        detail::AppendInteger(out, e.bits, e.width, {});
        return;
    case 'X':
    case 'x': {
        // Every digit of the underlying width, upper case.
        static constexpr const char* widths[] = {"X2", "X2", "X4", "X4", "X8", "X8", "X16", "X16"};
        // The index is the numeric value of IntegerWidth, so the table must keep that
        // enumeration's order.
        detail::AppendInteger(out, e.bits, e.width, widths[static_cast<int>(e.width)]);
        return;
    }
    default:
        throw FormatError(kEnumFormats);
    }
}

// Unlike plain ==, NaN matches NaN, so a box holding NaN equals itself. Floats widen to double
// exactly, so one function serves both.
bool SameFloating(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

} // namespace

bool Box::IsNull() const noexcept {
    if (std::holds_alternative<std::monostate>(storage_)) return true;
    // A destroyed engine object stays in its alternative, so the handle itself must be tested too.
    if (auto* o = std::get_if<detail::EngineObject>(&storage_)) return !o->ref;
    return false;
}

// A destroyed engine object still answers, from the type stored when it was boxed; only a box with
// nothing in it throws.
Type Box::TypeOf() const {
    return std::visit(Overloaded{
                          [](const std::monostate&) -> Type { throw NullReferenceError(); },
                          [](const detail::EnumValue& e) { return Type(e.type); },
                          [](const detail::EngineObject& o) { return Type(o.type); },
                          [](const detail::SharedObject& s) { return Type(s.ops->dynamicType(s.object.get())); },
                          [](const detail::SharedValue& v) { return Type(v.holder->TypeIndex()); },
                          [](const auto& value) { return Type::Of<std::decay_t<decltype(value)>>(); },
                      },
                      storage_);
}

std::string Box::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

// Numbers, enumerations, shared objects and value structs receive the format; null, bool, char,
// string and engine objects ignore it.
void Box::AppendTo(std::string& out, std::string_view format) const {
    using detail::AppendInteger;
    std::visit(Overloaded{
                   [](const std::monostate&) {},
                   [&](bool v) { out += v ? "True" : "False"; },
                   [&](char v) { out += v; },
                   // Converting to uint64_t sign-extends the signed widths, as AppendInteger expects.
                   [&]<detail::Integer I>(I v) {
                       AppendInteger(out, static_cast<uint64_t>(v), detail::IntegerWidthOf<I>(), format);
                   },
                   [&](float v) { detail::AppendSingle(out, v, format); },
                   [&](double v) { detail::AppendDouble(out, v, format); },
                   [&](const std::string& v) { out += v; },
                   [&](const detail::EnumValue& e) { AppendEnum(out, e, format); },
                   [&](const detail::EngineObject& o) {
                       // A keep-alive for the call; the object's own text says "null" once it is dead.
                       if (auto held = o.ref.Lock()) out += held->ToString();
                       else out += "null";
                   },
                   [&](const detail::SharedObject& s) { s.ops->appendText(s.object.get(), out, format); },
                   [&](const detail::SharedValue& v) { v.holder->AppendText(out, format); },
               },
               storage_);
}

bool Box::Equals(const Box& other) const {
    auto* mine = std::get_if<detail::EngineObject>(&storage_);
    auto* theirs = std::get_if<detail::EngineObject>(&other.storage_);
    // The ids alone decide here, before any null test, so two destroyed objects are not equal
    // merely because both are dead.
    if (mine && theirs) return mine->ref.InstanceId() == theirs->ref.InstanceId();
    // The engine's equality: a destroyed object equals null.
    if (mine || theirs) return IsNull() && other.IsNull();
    // Different alternatives do not match even for equal numbers: an int32_t 1 differs from an
    // int64_t 1, and from an enumeration value of 1.
    if (storage_.index() != other.storage_.index()) return false;
    // Shared objects compare by complete-object address, so pointers to two bases of one object
    // match. Value structs must agree on type before Equals runs, because ValueOf::Equals casts
    // the other holder's value unchecked.
    return std::visit(
        [&](const auto& value) -> bool {
            using V = std::decay_t<decltype(value)>;
            // Cannot be null, since the index check above proved both sides hold the same
            // alternative.
            const V& that = *std::get_if<V>(&other.storage_);
            if constexpr (std::is_same_v<V, std::monostate>) return true;
            else if constexpr (std::is_floating_point_v<V>) return SameFloating(value, that);
            else if constexpr (std::is_same_v<V, detail::EnumValue>) return value.type == that.type && value.bits == that.bits;
            else if constexpr (std::is_same_v<V, detail::EngineObject>) return false;  // handled above
            else if constexpr (std::is_same_v<V, detail::SharedObject>)
                return value.ops->identity(value.object.get()) == that.ops->identity(that.object.get());
            else if constexpr (std::is_same_v<V, detail::SharedValue>)
                return value.holder == that.holder ||
                       (value.holder->TypeIndex() == that.holder->TypeIndex() && value.holder->Equals(*that.holder));
            else return value == that;
        },
        storage_);
}

// The small signed widths spread into the upper bits: int8_t 1 gives 1 ^ 256 = 257, and int16_t 1
// gives 1 | 65536 = 65537. Floating zeros are caught first because 0.0 and -0.0 compare equal but
// differ in bits.
int32_t Box::GetHashCode() const {
    return std::visit(Overloaded{
                          [](const std::monostate&) { return int32_t{0}; },
                          [](bool v) { return int32_t{v ? 1 : 0}; },
                          [](char v) {
                              // Going through unsigned char keeps codes above 127 from
                              // sign-extending. 'A' is 65, giving 65 | (65 << 16) = 4259905.
                              int32_t c = static_cast<unsigned char>(v);
                              return c | (c << 16);
                          },
                          [](int8_t v) { return int32_t{v} ^ (int32_t{v} * 256); },
                          [](uint8_t v) { return int32_t{v}; },
                          [](int16_t v) { return int32_t{static_cast<uint16_t>(v)} | static_cast<int32_t>(uint32_t(int32_t{v}) << 16); },
                          [](uint16_t v) { return int32_t{v}; },
                          [](int32_t v) { return v; },
                          [](uint32_t v) { return static_cast<int32_t>(v); },
                          [](int64_t v) { return Fold(static_cast<uint64_t>(v)); },
                          [](uint64_t v) { return Fold(v); },
                          [](float v) { return v == 0 ? 0 : std::bit_cast<int32_t>(v); },
                          [](double v) { return v == 0 ? 0 : Fold(std::bit_cast<uint64_t>(v)); },
                          [](const std::string& v) { return detail::TextHash(v); },
                          [](const detail::EnumValue& e) {
                              // Only 64-bit enumerations fold. Narrower ones keep the low 32 bits,
                              // since folding a sign-extended -1 would give 0.
                              return e.width == detail::IntegerWidth::Int64 || e.width == detail::IntegerWidth::UInt64
                                         ? Fold(e.bits)
                                         : static_cast<int32_t>(e.bits);
                          },
                          [](const detail::EngineObject& o) { return o.ref.InstanceId(); },
                          [](const detail::SharedObject& s) {
                              // Hashes the same address that Equals compares, so boxes of one
                              // object agree whichever base they were made from.
                              return Fold(reinterpret_cast<uintptr_t>(s.ops->identity(s.object.get())));
                          },
                          [](const detail::SharedValue& v) { return v.holder->GetHashCode(); },
                      },
                      storage_);
}

} // namespace engine
