/*
 * Finds a registered controller class by name, creates it and has it build its view over the main
 * screen.
 */
#include "engine/ios/UnityAppController.h"

#include <string>

#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"

namespace engine {

constinit const char* AppControllerClassName = "UnityAppController";

std::shared_ptr<UnityView> UnityAppController::createUnityView() {
    auto view = std::make_shared<UnityView>();
    view->initFromMainScreen();
    return view;
}

// createUnityView is virtual, so a subclass's view is the one stored; a second call replaces the
// held view.
void UnityAppController::startUnity() { view_ = createUnityView(); }

std::shared_ptr<UnityAppController> UIApplicationMain(std::string_view delegateClassName) {
    const TypeInfo& base = TypeInfo::Of<UnityAppController>();
    for (const TypeInfo* type : TypeInfo::AllTypes()) {
        // All three tests must pass: a type that merely shares the name, or cannot be
        // default-constructed, is skipped and the search goes on.
        if (type->Name() != delegateClassName || !type->IsAssignableTo(base) || !type->HasDefaultConstructor())
            continue;
        const auto instance = type->NewInstance();
        // Shares ownership with instance while pointing at its UnityAppController part, which may
        // lie at another address.
        std::shared_ptr<UnityAppController> controller(instance,
                                                       static_cast<UnityAppController*>(type->Upcast(instance.get(), base)));
        controller->startUnity();
        return controller;
    }
    throw ArgumentError("no application controller class '" + std::string(delegateClassName) + "'",
                        "delegateClassName");
}

std::shared_ptr<UnityAppController> ShellMain() { return UIApplicationMain(AppControllerClassName); }

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::UnityAppController>("engine.UnityAppController");
}
