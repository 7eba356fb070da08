#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A component that can be enabled and disabled.
class Behaviour : public Component {
public:
    /// Whether the behaviour takes part in the frame loop.
    bool enabled() const;
    /// Enables or disables; a script on an active object gets OnEnable or OnDisable at once.
    void set_enabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

protected:
    Behaviour() = default;

private:
    friend class Lifecycle;
    bool enabled_ = true;
};

} // namespace engine
