#include "input/touchfix/TouchFixAppController.h"

#include "engine/reflection/Registration.h"
#include "input/touchfix/TouchFixView.h"

namespace skarvel {

std::shared_ptr<engine::UnityView> TouchFixAppController::createUnityView() {
    auto view = std::make_shared<TouchFixView>();
    view->initFromMainScreen();
    return view;
}

namespace {
// Runs while the game library loads, before main; the shell's name is constant-initialised,
// so this assignment cannot be overwritten by its own initialiser.
[[maybe_unused]] const bool switched = (engine::AppControllerClassName = TouchFixAppController::kClassName, true);
} // namespace

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::TouchFixAppController>("skarvel.TouchFixAppController")
        .Base<engine::UnityAppController>();
}
