#pragma once
// Shader properties of materials, attached on request: the kind of property comes
// from the caller, else from the key of the tween's property text ("_Name:Kind"),
// else from the value type.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/lang/Box.h"
#include "engine/lang/Type.h"
#include "tween/material/MaterialPropertyAccessor.h"
#include "tween/material/MaterialPropertyKind.h"
#include "tween/property/IAccessorCheck.h"

namespace skarvel {

template <class TTarget, class TValue>
class PropertyTween;

class MaterialPropertyAccessors {
public:
    /// The warning texts of the attach.
    static constexpr const char* kUnknownKind = "'{0}' is not a material property kind.";
    static constexpr const char* kKindMismatch = "A {0} tween cannot drive a material property of kind {1}.";

    /// The value type a kind reads and writes.
    static engine::Type ValueTypeOf(MaterialPropertyKind kind);
    /// The shared accessor of a kind (offset and tiling share one).
    static std::shared_ptr<IAccessorCheck> AccessorOf(MaterialPropertyKind kind);
    /// The kind a key names (ASCII case ignored); None when it names none (the zero member included).
    static MaterialPropertyKind ParseKind(const std::string& key);
    /// The kind a value type implies when nothing names one.
    static MaterialPropertyKind KindFor(const engine::Type& valueType);

    /// Offers the accessor of the kind (or the one the key or value type implies); false when the target is no
    /// material, the name does not begin with '_', or the kind does not fit (the last two with a warning).
    template <class TTarget, class TValue>
    static bool TryAttach(PropertyTween<TTarget, TValue>* tween, bool overridable, MaterialPropertyKind kind) {
        if (!tween || !tween->TargetObject().template Is<engine::Material>()) return false;
        if (kind == MaterialPropertyKind::None) {
            const std::string key = tween->GetKey();
            const std::string& name = tween->PropertyName();
            if (name.empty() || name.front() != '_') return false;
            if (!key.empty()) {
                kind = ParseKind(key);
                if (kind == MaterialPropertyKind::None) {
                    tween->WriteLog(2, kUnknownKind, key);
                    return false;
                }
            } else {
                kind = KindFor(tween->ValueType());
            }
        }
        if (ValueTypeOf(kind) != tween->ValueType()) {
            tween->WriteLog(2, kKindMismatch, tween->ValueType().Name(), engine::Box(kind));
            return false;
        }
        tween->SetAccessor(AccessorOf(kind), overridable, engine::Box(kind));
        return true;
    }
};

} // namespace skarvel
