#pragma once
// The application controller of the touch fix: it makes the engine's view a
// TouchFixView. The game library puts its class name in the shell's place before main
// runs, so the shell's own main picks it without a change.

#include <memory>

#include "engine/ios/UnityAppController.h"

namespace skarvel {

class TouchFixAppController : public engine::UnityAppController {
public:
    /// The class name the shell's main is switched to.
    static constexpr const char* kClassName = "TouchFixAppController";

    std::shared_ptr<engine::UnityView> createUnityView() override;
};

} // namespace skarvel
