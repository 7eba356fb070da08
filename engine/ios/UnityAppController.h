#pragma once
// The engine's application controller in the phone shell: the shell's main creates
// it by class name (AppControllerClassName) through the type registry, and it makes
// the engine's view through createUnityView, which a subclass may replace.

#include <memory>
#include <string_view>

#include "engine/ios/UnityView.h"

namespace engine {

class UnityAppController {
public:
    UnityAppController() = default;
    virtual ~UnityAppController() = default;
    UnityAppController(const UnityAppController&) = delete;
    UnityAppController& operator=(const UnityAppController&) = delete;

    /// A new view of the engine, set up over the main screen.
    virtual std::shared_ptr<UnityView> createUnityView();
    /// Starts the engine's side: creates the view.
    void startUnity();
    /// The view made by startUnity, or null before.
    const std::shared_ptr<UnityView>& unityView() const noexcept { return view_; }

private:
    std::shared_ptr<UnityView> view_;
};

/// The class name the shell's main passes to UIApplicationMain. Constant-initialised, so a
/// static initialiser of another library can replace it whatever the initialisation order.
extern constinit const char* AppControllerClassName;

/// Creates the application controller of that simple class name through the registry (a
/// registered UnityAppController class) and starts it; ArgumentError when there is none.
std::shared_ptr<UnityAppController> UIApplicationMain(std::string_view delegateClassName);
/// The shell's main: UIApplicationMain with AppControllerClassName.
std::shared_ptr<UnityAppController> ShellMain();

} // namespace engine
