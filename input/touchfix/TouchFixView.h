#pragma once
// The engine's view with the touch fix: below system version 11 it keeps one
// TouchFixGestureRecognizer installed while the screen reports pressure.

#include <memory>

#include "engine/ios/UnityView.h"
#include "input/touchfix/TouchFixGestureRecognizer.h"

namespace skarvel {

class TouchFixView : public engine::UnityView {
public:
    /// The installed recogniser, null when none is.
    std::shared_ptr<TouchFixGestureRecognizer> fix;

    void traitCollectionDidChange(const engine::UITraitCollection& previous) override;
};

} // namespace skarvel
