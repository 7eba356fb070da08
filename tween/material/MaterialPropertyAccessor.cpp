/*
 * Tests for all four material accessors that the target is a material whose shader has the
 * property the tween names, and returns the error text if not. The slot state stays untouched, as
 * the texture accessor reads its kind there.
 */
#include "tween/material/MaterialPropertyAccessor.h"

#include "engine/lang/Format.h"
#include "tween/contracts/ITweenItem.h"

namespace skarvel {

std::optional<std::string> MaterialPropertyAccessor::Check(ITweenItem& item, AccessorRole, engine::Box&) {
    const engine::Box target = item.TargetObject();
    const auto material = target.Is<engine::Material>() ? target.As<engine::Ref<engine::Material>>()
                                                         : engine::Ref<engine::Material>();
    if (!material) return engine::Format("{0} is not a material.", target);
    if (!material->HasProperty(item.PropertyName()))
        return engine::Format("The shader of {1} has no property '{0}'.", item.PropertyName(), target);
    return std::nullopt;
}

} // namespace skarvel
