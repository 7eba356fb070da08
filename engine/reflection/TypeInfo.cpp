/*
 * Keeps one process-wide registry of type descriptions and answers lookups by name or type token,
 * walks over base types, overload choice, instance creation and enum parsing. Registration stores
 * a description under both keys; later queries hand out plain pointers into that registry. Base
 * links are stored as type tokens and resolved through the registry on each query, so member
 * lists, assignability and upcasts all depend on which bases are registered by then. One
 * non-recursive mutex guards the two maps, and it is released before a lookup returns, which lets
 * the walks call further lookups. Creating, boxing and converting instances goes through function
 * objects stored per type, and an empty one means the type lacks that ability.
 */
#include "engine/reflection/TypeInfo.h"

#include <rttr/type>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/object/Object.h"
#include "engine/reflection/BoxConversion.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

// byName owns the descriptions and byType borrows them, so an entry must not leave byName while
// byType or a caller still holds its pointer. The transparent std::less<> lets a string_view be
// looked up without building a std::string.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;  // sorted: the one type order
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

// A function-local static is built on first use, so a registration that runs during static
// initialisation finds the registry ready whatever the order of the translation units.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    return ignoreCase ? OrdinalIgnoreCaseEqual{}(a, b) : a == b;
}

// Returns a view into the caller's text, so that text must outlive the result. Blank or empty
// input gives an empty view. For " A " first is 1 and the last match is 1, so the length is 1 - 1
// + 1 = 1.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Walks the type and its bases once each, the bases' members first.
template <class Visit>
void WalkBasesFirst(const TypeInfo& type, std::unordered_set<const TypeInfo*>& seen, Visit& visit) {
    // Marking the type before descending keeps a base shared by two paths from being visited
    // twice. If D has bases B and C, and both derive from A, the order is A, B, C, D.
    if (!seen.insert(&type).second) return;
    for (const TypeInfo* base : type.Bases()) WalkBasesFirst(*base, seen, visit);
    visit(type);
}

} // namespace

TypeInfo::TypeInfo(std::type_index type, std::string fullName, TypeKind kind)
    : type_(type), fullName_(std::move(fullName)), kind_(kind) {
    // The simple name starts after the last '.' or '+': "skarvel.Outer+Nested" gives "Nested". A
    // name with neither is kept whole.
    const size_t cut = fullName_.find_last_of(".+");
    name_ = cut == std::string::npos ? fullName_ : fullName_.substr(cut + 1);
}

TypeInfo& TypeInfo::Register(std::type_index type, std::string fullName, TypeKind kind) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Both keys are checked before anything is inserted, so a refused registration leaves the two
    // maps as they were.
    if (registry.byType.count(type) || registry.byName.count(fullName))
        throw InvalidOperationError("The type '" + fullName + "' is registered twice.");
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<TypeInfo> info(new TypeInfo(type, fullName, kind));
    TypeInfo& result = *info;
    // The raw pointer has to be taken before info is moved into byName on the next line. The
    // object itself does not move, so result stays valid.
    registry.byType.emplace(type, info.get());
    registry.byName.emplace(std::move(fullName), std::move(info));
    return result;
}

const TypeInfo* TypeInfo::Find(std::string_view fullName, bool ignoreCase) {
    if (!ignoreCase) {
        // Our own names, never RTTR's table: its keys come from the compiler's own spelling of
        // each type, which differs between compilers built against the same library.
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        auto found = registry.byName.find(fullName);
        return found == registry.byName.end() ? nullptr : found->second.get();
    }
    // Ignoring case needs a linear scan, as the map is ordered by exact spelling. When names
    // differ by case alone, the first in sorted order wins.
    for (const TypeInfo* type : AllTypes())
        if (SameName(type->FullName(), fullName, true)) return type;
    return nullptr;
}

const TypeInfo* TypeInfo::FindSimple(std::string_view name) {
    for (const TypeInfo* type : AllTypes())
        if (type->Name() == name) return type;
    return nullptr;
}

const TypeInfo* TypeInfo::Find(Type type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byType.find(type.Index());
    return found == registry.byType.end() ? nullptr : found->second;
}

// An unknown name and a type outside the expected base both give null, so the caller cannot tell
// the two apart.
const TypeInfo* TypeInfo::FindAssignable(std::string_view fullName, const TypeInfo& expectedBase, bool ignoreCase) {
    const TypeInfo* type = Find(fullName, ignoreCase);
    return type && type->IsAssignableTo(expectedBase) ? type : nullptr;
}

const TypeInfo& TypeInfo::Of(Type type) {
    if (const TypeInfo* found = Find(type)) return *found;
    throw InvalidOperationError("The type '" + type.FullName() + "' is not registered.");
}

const TypeInfo* TypeInfo::OfInstance(const Box& instance) {
    return instance.IsNull() ? nullptr : Find(instance.TypeOf());
}

// Returns a copy of the pointers and releases the lock on return. Callers that loop over it can
// therefore call Find, which locks the same mutex, without a deadlock.
std::vector<const TypeInfo*> TypeInfo::AllTypes() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const TypeInfo*> all;
    all.reserve(registry.byName.size());
    for (const auto& [name, type] : registry.byName) all.push_back(type.get());
    return all;
}

// Links are resolved on each call, so a base may be registered after the type that derives from
// it. A link to an unregistered type is left out, and whatever lies above it is not reached
// through that link.
std::vector<const TypeInfo*> TypeInfo::Bases() const {
    std::vector<const TypeInfo*> bases;
    for (const BaseLink& link : bases_)
        if (const TypeInfo* base = Find(Type(link.type))) bases.push_back(base);
    return bases;
}

// Depth-first search up the bases. Comparing addresses is enough, because the registry holds one
// description per type.
bool TypeInfo::IsAssignableTo(const TypeInfo& other) const {
    if (this == &other) return true;
    for (const TypeInfo* base : Bases())
        if (base->IsAssignableTo(other)) return true;
    return false;
}

const TypeInfo* TypeInfo::DeclaringType() const {
    // Cutting at the last '+' gives the immediate parent: "a.Outer+Mid+Leaf" leads to
    // "a.Outer+Mid". The result is also null when that parent is not registered.
    const size_t plus = fullName_.rfind('+');
    return plus == std::string::npos ? nullptr : Find(std::string_view(fullName_).substr(0, plus));
}

std::vector<const TypeInfo*> TypeInfo::NestedTypes() const {
    std::vector<const TypeInfo*> nested;
    for (const TypeInfo* type : AllTypes())
        if (type->DeclaringType() == this) nested.push_back(type);
    return nested;
}

std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> all;
    std::unordered_set<const TypeInfo*> seen;
    auto visit = [&](const TypeInfo& type) {
        for (const auto& field : type.fields_) all.push_back(field.get());
    };
    WalkBasesFirst(*this, seen, visit);
    return all;
}

// The stored fields of the whole hierarchy come before its stored properties, so an inherited
// property follows the fields of the derived type.
std::vector<const FieldInfo*> TypeInfo::SerializedFields() const {
    std::vector<const FieldInfo*> stored;
    for (const FieldInfo* field : Fields())
        if (field->IsSerialized()) stored.push_back(field);
    for (const FieldInfo* property : Properties())
        if (property->IsSerialized()) stored.push_back(property);
    return stored;
}

const Attribute* TypeInfo::GetAttributeInherited(std::string_view name) const {
    // The type's own attribute hides inherited ones. After that the first base is searched to its
    // full depth before the second is tried.
    if (const Attribute* own = GetAttribute(name)) return own;
    for (const TypeInfo* base : Bases())
        if (const Attribute* inherited = base->GetAttributeInherited(name)) return inherited;
    return nullptr;
}

const FieldInfo* TypeInfo::GetField(std::string_view name) const {
    auto all = Fields();
    // The list has bases first, so searching from the back finds a derived field before a base
    // field of the same name.
    auto found = std::find_if(all.rbegin(), all.rend(), [&](const FieldInfo* f) { return f->Name() == name; });
    return found == all.rend() ? nullptr : *found;
}

std::vector<const FieldInfo*> TypeInfo::Properties() const {
    std::vector<const FieldInfo*> all;
    std::unordered_set<const TypeInfo*> seen;
    auto visit = [&](const TypeInfo& type) {
        for (const auto& property : type.properties_) all.push_back(property.get());
    };
    WalkBasesFirst(*this, seen, visit);
    return all;
}

const FieldInfo* TypeInfo::GetProperty(std::string_view name) const {
    auto all = Properties();
    auto found = std::find_if(all.rbegin(), all.rend(), [&](const FieldInfo* p) { return p->Name() == name; });
    return found == all.rend() ? nullptr : *found;
}

std::vector<const MethodInfo*> TypeInfo::Methods() const {
    std::vector<const MethodInfo*> all;
    std::unordered_set<const TypeInfo*> seen;
    auto visit = [&](const TypeInfo& type) {
        for (const auto& method : type.methods_) all.push_back(method.get());
    };
    WalkBasesFirst(*this, seen, visit);
    return all;
}

std::vector<const MethodInfo*> TypeInfo::GetMethods(std::string_view name) const {
    auto all = Methods();
    std::vector<const MethodInfo*> named;
    // The reverse walk puts derived methods first, and also reverses the declaration order of
    // overloads within one type.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->Name() == name) named.push_back(*it);
    return named;
}

const MethodInfo* TypeInfo::GetMethod(std::string_view name) const {
    auto named = GetMethods(name);
    // The count includes inherited methods, so a name declared once in a base and once in the
    // derived type is ambiguous too.
    if (named.size() > 1) throw AmbiguousMatchError("Ambiguous match found for '" + fullName_ + "." + std::string(name) + "'.");
    return named.empty() ? nullptr : named.front();
}

namespace {

// The numeric types with the runtime's implicit widening between them (detail::Widens).
template <class... N>
struct NumberTypes {
    static bool Contains(Type type) { return ((type == Type::Of<N>()) || ...); }
    template <class S>
    static bool WidensFrom(Type to) {
        return ((to == Type::Of<N>() && detail::Widens<S, N>()) || ...);
    }
    // The outer fold finds the source type and the inner one the target. The result is false when
    // either is not in the list.
    static bool Widens(Type from, Type to) { return ((from == Type::Of<N>() && WidensFrom<N>(to)) || ...); }
};
using Numbers = NumberTypes<char, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;

// A value of type from converts implicitly to type to (numeric widening or a registered base).
bool Converts(Type from, Type to) {
    // A Box parameter accepts any type, while Box as the source converts to a narrower type by
    // none of the numeric rules below.
    if (from == to || to == Type::Of<Box>()) return true;
    // A pair of numbers is settled here and does not reach the registry lookup, so a refused
    // narrowing is final.
    if (Numbers::Contains(from) && Numbers::Contains(to)) return Numbers::Widens(from, to);
    const TypeInfo* derived = TypeInfo::Find(from);
    const TypeInfo* base = TypeInfo::Find(to);
    return derived && base && derived->IsAssignableTo(*base);
}

// a's parameters all convert to b's: a is at least as specific.
template <class Candidate>
bool AtLeastAsSpecific(const Candidate& a, const Candidate& b) {
    const auto& pa = a.RankTypes();
    const auto& pb = b.RankTypes();
    // b is read with a's indexes, so b must have at least as many ranked types as a. With no
    // parameters the loop is empty and the answer is true.
    for (size_t i = 0; i < pa.size(); ++i)
        if (!Converts(pa[i], pb[i])) return false;
    return true;
}

// The runtime's choice among overloads: the fitting one more specific than every other
// fitting one; failing that, the unique best fit by exact matches; else ambiguous.
template <class Candidate>
const Candidate* SelectByArguments(const std::vector<const Candidate*>& candidates, std::span<const Box> arguments,
                                   const std::string& what) {
    // A Match score of 0 means the candidate does not fit and drops it; other scores are kept for
    // the tie-break.
    std::vector<std::pair<const Candidate*, int>> fitting;
    for (const Candidate* candidate : candidates)
        if (int score = candidate->Match(arguments)) fitting.emplace_back(candidate, score);
    if (fitting.empty()) return nullptr;
    for (const auto& [candidate, score] : fitting) {
        // The test runs both ways, so a candidate must convert to each rival without the rival
        // converting back. If int32_t widens to int64_t but not the reverse, an int32_t overload
        // beats an int64_t one when both fit. A sole fitting candidate wins at once.
        const bool mostSpecific = std::all_of(fitting.begin(), fitting.end(), [&](const auto& other) {
            return other.first == candidate ||
                   (AtLeastAsSpecific(*candidate, *other.first) && !AtLeastAsSpecific(*other.first, *candidate));
        });
        if (mostSpecific) return candidate;
    }
    auto best = std::max_element(fitting.begin(), fitting.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    // max_element returns the first of several equal maxima, so the top score is counted before it
    // is trusted. Scores 3, 2, 2 select the first candidate; 3, 3, 2 throw.
    const int bestScore = best->second;
    if (std::count_if(fitting.begin(), fitting.end(), [&](const auto& f) { return f.second == bestScore; }) > 1)
        throw AmbiguousMatchError("Ambiguous match found for " + what + ".");
    return best->first;
}

} // namespace

const MethodInfo* TypeInfo::GetMethod(std::string_view name, std::span<const Box> arguments) const {
    return SelectByArguments(GetMethods(name), arguments, "'" + fullName_ + "." + std::string(name) + "'");
}

Box TypeInfo::Create() const {
    // Checked before the factory is used, because engine object types can have a factory too;
    // CreateObject is the path that uses it.
    if (isEngineObject_)
        throw NotSupportedError("Engine objects of type '" + fullName_ + "' are created by the runtime.");
    return BoxInstance(NewInstance());
}

namespace {

// An absent argument is accepted only by a reference parameter: a handle, a text or an object.
bool TakesAbsentArguments(const ConstructorInfo& constructor, std::span<const Box> arguments) {
    const auto& parameters = constructor.ParameterTypes();
    const auto& ranked = constructor.RankTypes();
    // Stops at the shorter list; a differing argument count is not judged here but left to Match.
    for (size_t i = 0; i < arguments.size() && i < parameters.size(); ++i) {
        if (!arguments[i].IsNull()) continue;
        const Type parameter = parameters[i];
        // A ranked type that differs from the declared parameter type marks a parameter that can
        // be null. The text types and Box are accepted by name.
        const bool reference = ranked[i] != parameter || parameter == Type::Of<std::string>() ||
                               parameter == Type::Of<std::optional<std::string>>() || parameter == Type::Of<Box>();
        if (!reference) return false;
    }
    return true;
}

} // namespace

Box TypeInfo::CreateWithArguments(std::span<const Box> arguments) const {
    if (isEngineObject_)
        throw NotSupportedError("Engine objects of type '" + fullName_ + "' are created by the runtime.");
    // Constructors that cannot take the nulls are removed before scoring, so they can neither win
    // nor cause a tie. Unlike the method lookup, finding no fit is an error here.
    std::vector<const ConstructorInfo*> candidates;
    for (const auto& constructor : constructors_)
        if (TakesAbsentArguments(*constructor, arguments)) candidates.push_back(constructor.get());
    const ConstructorInfo* chosen = SelectByArguments(candidates, arguments, "a constructor of '" + fullName_ + "'");
    if (!chosen) throw ArgumentError("No constructor of '" + fullName_ + "' takes these arguments.");
    return chosen->Invoke(arguments);
}

std::shared_ptr<Object> TypeInfo::CreateObject() const {
    // A type of another kind or one without a factory gives null, where NewInstance would throw.
    if (!isEngineObject_ || !factory_) return nullptr;
    return asObject_(factory_());
}

std::shared_ptr<void> TypeInfo::NewInstance() const {
    if (!factory_) throw InvalidOperationError("No parameterless constructor defined for type '" + fullName_ + "'.");
    return factory_();
}

Box TypeInfo::BoxInstance(const std::shared_ptr<void>& instance) const {
    // A shared_ptr<void> carries no type to check, so the instance must really be of this type.
    if (!boxInstance_) throw NotSupportedError("Instances of '" + fullName_ + "' cannot be boxed.");
    return boxInstance_(instance);
}

std::shared_ptr<void> TypeInfo::InstancePointer(const Box& instance, bool forWrite) const {
    if (instance.IsNull()) throw NullReferenceError("Non-static member requires a target.");
    if (!instancePointer_) throw NotSupportedError("Type '" + fullName_ + "' has no instances.");
    return instancePointer_(instance, forWrite);
}

void* TypeInfo::Upcast(void* instance, const TypeInfo& base) const {
    if (this == &base) return instance;
    for (const BaseLink& link : bases_) {
        const TypeInfo* linked = Find(Type(link.type));
        if (!linked) continue;
        // Each link adjusts the pointer by one inheritance step, since a base may sit at another
        // address inside the object. The steps must follow the links in order; the first path that
        // reaches the base wins.
        if (void* found = linked->Upcast(link.upcast(instance), base)) return found;
    }
    return nullptr;
}

std::vector<std::string> TypeInfo::EnumNames() const {
    std::vector<std::string> names;
    for (const EnumEntry& entry : enumEntries_) names.push_back(entry.name);
    return names;
}

std::vector<Box> TypeInfo::EnumValues() const {
    std::vector<Box> values;
    // With no entries the loop never calls enumValue_, so a type that has neither gives an empty
    // list instead of the error EnumValue throws.
    for (const EnumEntry& entry : enumEntries_) values.push_back(enumValue_(entry.bits));
    return values;
}

Box TypeInfo::EnumValue(uint64_t bits) const {
    if (!enumValue_) throw ArgumentError("Type provided must be an Enum.", "enumType");
    return enumValue_(bits);
}

Box TypeInfo::EnumParse(std::string_view text, bool ignoreCase) const {
    if (!enumValue_) throw ArgumentError("Type provided must be an Enum.", "enumType");
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) throw ArgumentError("Must specify valid information for parsing in the string.", "value");
    const char first = trimmed.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        // std::from_chars does not accept a leading '+', so it is skipped.
        const char* begin = trimmed.data() + (first == '+' ? 1 : 0);
        const char* end = trimmed.data() + trimmed.size();
        int64_t signedValue = 0;
        uint64_t unsignedValue = 0;
        // The signed parse comes first so that "-1" works and becomes 64 set bits.
        // "18446744073709551615" overflows int64_t and is caught by the unsigned parse below.
        // Requiring p == end rejects "3x", which then goes on to the name search. A number need
        // not match a declared entry.
        if (auto [p, ec] = std::from_chars(begin, end, signedValue); ec == std::errc() && p == end)
            return enumValue_(static_cast<uint64_t>(signedValue));
        if (auto [p, ec] = std::from_chars(begin, end, unsignedValue); ec == std::errc() && p == end)
            return enumValue_(unsignedValue);
    }
    uint64_t bits = 0;
    size_t start = 0;
    // The <= makes a trailing comma produce one more, empty part, which is looked up like any
    // name. For "A, B" the parts start at 0 and 2, then start becomes 5, past the size of 4, and
    // the loop ends.
    while (start <= trimmed.size()) {
        size_t comma = trimmed.find(',', start);
        if (comma == std::string_view::npos) comma = trimmed.size();
        const std::string_view part = Trim(trimmed.substr(start, comma - start));
        auto entry = std::find_if(enumEntries_.begin(), enumEntries_.end(),
                                  [&](const EnumEntry& e) { return SameName(e.name, part, ignoreCase); });
        if (entry == enumEntries_.end())
            throw ArgumentError("Requested value '" + std::string(trimmed) + "' was not found.");
        // Values are combined bit by bit, so names with values 1 and 2 give 3, and repeating a
        // name changes nothing.
        bits |= entry->bits;
        start = comma + 1;
    }
    return enumValue_(bits);
}

} // namespace engine
