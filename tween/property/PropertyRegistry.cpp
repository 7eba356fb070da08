/*
 * Maps a string key, made of target type, value type and property name, to a boxed getter and
 * setter pair in one process-wide table. Store writes an entry and raises the version, while Load
 * and Contains look keys up; a changed version tells holders of earlier look-ups that theirs may
 * be stale. RegisterDefaults adds the engine's own properties and the vector and colour maths once
 * per play session, leaving alone what was registered first. The session reset empties the table
 * and lets the defaults run again.
 */
#include "tween/property/PropertyRegistry.h"

#include <unordered_map>

#include "engine/animation/AnimationState.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/lang/StaticState.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "tween/property/PropertyNames.h"
#include "tween/math/LinearMath.h"
#include "tween/math/ValueMathRegistry.h"

namespace skarvel {

namespace {

// Marks where one part of a key ends: without it the parts "ab" and "c" would give the same key as
// "a" and "bc".
constexpr std::string_view kKeySeparator = "|";

struct PropertyTable {
    // Boxes sit in a wrapper: a bare Box confuses the map's piecewise construction.
    struct Entry {
        engine::Box pair;
    };
    std::unordered_map<std::string, Entry> entries;
    // Counts changes and is not set back by the session reset: at 5, a reset makes it 6 and the
    // next Store 7.
    uint64_t version = 0;
    bool defaultsRegistered = false;
};

// Built on first use, so a registration that runs during static initialisation finds a constructed
// table, whatever the order between source files.
PropertyTable& ThePropertyTable() {
    static PropertyTable table;
    return table;
}

// A play session starts with an empty table; the version only grows, so look-up caches of the last session
// never match again.
[[maybe_unused]] const bool resetRegistered = engine::StaticState::Register(
    "property registry",
    [] {
        PropertyTable& table = ThePropertyTable();
        table.entries.clear();
        // Cleared together with the entries: left true, it would make RegisterDefaults return
        // early and leave the new session without default properties.
        table.defaultsRegistered = false;
        ++table.version;
    },
    [] { return ThePropertyTable().entries.empty() && !ThePropertyTable().defaultsRegistered; });

using engine::AnimationState;
using engine::CanvasGroup;
using engine::Color;
using engine::Graphic;
using engine::Material;
using engine::ScrollRect;
using engine::Quaternion;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The default accessors: plain functions, so every registration shares them.
Quaternion GetRotation(Transform& t) { return t.rotation(); }
void SetRotation(Transform& t, const Quaternion& v) { t.set_rotation(v); }
Quaternion GetLocalRotation(Transform& t) { return t.localRotation(); }
void SetLocalRotation(Transform& t, const Quaternion& v) { t.set_localRotation(v); }
Vector3 GetEulerAngles(Transform& t) { return t.eulerAngles(); }
// A simulated body turns in the physics step, so its contacts and velocities stay the solver's.
void SetEulerAngles(Transform& t, const Vector3& v) {
    // Looked up on every write, so a body that is added or made kinematic while a tween runs
    // changes the path from the next write on. Without a simulated body the angles go straight to
    // the transform.
    const auto body = t.GetComponent<engine::Rigidbody>();
    if (body && !body->isKinematic()) body->MoveRotation(Quaternion::Euler(v));
    else t.set_eulerAngles(v);
}
Vector3 GetLocalEulerAngles(Transform& t) { return t.localEulerAngles(); }
void SetLocalEulerAngles(Transform& t, const Vector3& v) { t.set_localEulerAngles(v); }
Vector3 GetLocalScale(Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, const Vector3& v) { t.set_localScale(v); }
Vector3 GetPosition(Transform& t) { return t.position(); }
void SetPosition(Transform& t, const Vector3& v) { t.set_position(v); }
Vector3 GetLocalPosition(Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, const Vector3& v) { t.set_localPosition(v); }
Vector2 GetAnchoredPosition(RectTransform& t) { return t.anchoredPosition(); }
void SetAnchoredPosition(RectTransform& t, const Vector2& v) { t.set_anchoredPosition(v); }
float GetVertical(ScrollRect& s) { return s.verticalNormalizedPosition(); }
// The float comes by reference because ValueSetter fixes the signature as const TValue&, the same
// for small and large values.
void SetVertical(ScrollRect& s, const float& v) { s.set_verticalNormalizedPosition(v); }
float GetHorizontal(ScrollRect& s) { return s.horizontalNormalizedPosition(); }
void SetHorizontal(ScrollRect& s, const float& v) { s.set_horizontalNormalizedPosition(v); }
// Through the virtual accessors, so graphics that override them are served.
Color GetGraphicColor(Graphic& g) { return g.color(); }
void SetGraphicColor(Graphic& g, const Color& v) { g.set_color(v); }
Color GetMaterialColor(Material& m) { return m.color(); }
void SetMaterialColor(Material& m, const Color& v) { m.set_color(v); }
float GetAlpha(CanvasGroup& g) { return g.alpha(); }
void SetAlpha(CanvasGroup& g, const float& v) { g.set_alpha(v); }
float GetWeight(AnimationState& s) { return s.weight(); }
void SetWeight(AnimationState& s, const float& v) { s.set_weight(v); }

// Defaults never replace what a subsystem registered before they ran.
void MathUnlessPresent(const engine::Type& type, std::shared_ptr<IAccessorCheck> math) {
    if (!ValueMathRegistry::Contains(type)) ValueMathRegistry::Set(type, std::move(math));
}

} // namespace

// The name is used as it comes, so "color" and "Color" make different keys. For types with the
// full names A and B and the name "position", the key is A|B|position.
std::string PropertyRegistry::MakeKey(const engine::Type& target, const engine::Type& value, std::string_view name) {
    std::string key = target.FullName();
    key += kKeySeparator;
    key += value.FullName();
    key += kKeySeparator;
    key += name;
    return key;
}

uint64_t PropertyRegistry::Version() noexcept { return ThePropertyTable().version; }

void PropertyRegistry::Store(std::string key, engine::Box pair) {
    PropertyTable& table = ThePropertyTable();
    table.entries.insert_or_assign(std::move(key), PropertyTable::Entry{std::move(pair)});
    // Raised when an existing key is overwritten too: the entry count stays the same then, but a
    // cached copy of the old pair is out of date.
    ++table.version;
}

// A missing key gives an empty Box, not an error. The Box is returned by value, so the result does
// not point into the map and outlasts a later Store or session reset.
engine::Box PropertyRegistry::Load(const std::string& key) {
    const auto& entries = ThePropertyTable().entries;
    auto found = entries.find(key);
    return found == entries.end() ? engine::Box() : found->second.pair;
}

bool PropertyRegistry::Contains(const std::string& key) { return ThePropertyTable().entries.contains(key); }

template <class TTarget, class TValue, auto Get, auto Set>
void PropertyRegistry::RegisterDefault(std::string_view name) {
    // An accessor registered before the defaults ran wins over the default.
    if (Contains(MakeKey<TTarget, TValue>(name))) return;
    Register<TTarget, TValue>(name, ValueGetter<TTarget, TValue>::template FromFunction<Get>(),
                              ValueSetter<TTarget, TValue>::template FromFunction<Set>());
}

void PropertyRegistry::RegisterDefaults() {
    PropertyTable& table = ThePropertyTable();
    if (table.defaultsRegistered) return;
    // Set before the work, so a call that arrives while the defaults are being registered returns
    // at once.
    table.defaultsRegistered = true;
    RegisterDefault<Transform, Quaternion, &GetRotation, &SetRotation>(PropertyNames::Rotation);
    RegisterDefault<Transform, Quaternion, &GetLocalRotation, &SetLocalRotation>(PropertyNames::LocalRotation);
    RegisterDefault<Transform, Vector3, &GetEulerAngles, &SetEulerAngles>(PropertyNames::EulerAngles);
    RegisterDefault<Transform, Vector3, &GetLocalEulerAngles, &SetLocalEulerAngles>(PropertyNames::LocalEulerAngles);
    RegisterDefault<Transform, Vector3, &GetLocalScale, &SetLocalScale>(PropertyNames::LocalScale);
    RegisterDefault<Transform, Vector3, &GetPosition, &SetPosition>(PropertyNames::Position);
    RegisterDefault<Transform, Vector3, &GetLocalPosition, &SetLocalPosition>(PropertyNames::LocalPosition);
    RegisterDefault<RectTransform, Vector2, &GetAnchoredPosition, &SetAnchoredPosition>(
        PropertyNames::AnchoredPosition);
    RegisterDefault<ScrollRect, float, &GetVertical, &SetVertical>(PropertyNames::VerticalNormalizedPosition);
    RegisterDefault<ScrollRect, float, &GetHorizontal, &SetHorizontal>(PropertyNames::HorizontalNormalizedPosition);
    // Color is registered under one name for both Graphic and Material; the target type in the key
    // keeps the two entries apart.
    RegisterDefault<Graphic, Color, &GetGraphicColor, &SetGraphicColor>(PropertyNames::Color);
    RegisterDefault<Material, Color, &GetMaterialColor, &SetMaterialColor>(PropertyNames::Color);
    RegisterDefault<AnimationState, float, &GetWeight, &SetWeight>(PropertyNames::Weight);
    RegisterDefault<CanvasGroup, float, &GetAlpha, &SetAlpha>(PropertyNames::Alpha);
    // Maths is stored by value type alone, so one entry serves every property of that type.
    // Quaternion and float get none here although properties above use them, while Vector4 gets
    // one without having a default property.
    MathUnlessPresent(engine::Type::Of<engine::Vector2>(), Vector2Math::Instance());
    MathUnlessPresent(engine::Type::Of<engine::Vector3>(), Vector3Math::Instance());
    MathUnlessPresent(engine::Type::Of<engine::Vector4>(), Vector4Math::Instance());
    MathUnlessPresent(engine::Type::Of<engine::Color>(), ColorMath::Instance());
}

} // namespace skarvel
