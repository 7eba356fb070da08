/*
 * Registers three controls at start, then polls them each frame and logs what changed. Update does
 * nothing until Start has added the controls, or while the library is blocked. The remembered
 * values are kept through a block, so a difference still present afterwards is logged then.
 */
#include "app/demo/InputEcho.h"

#include <limits>

#include "core/log/Log.h"
#include "engine/lang/Format.h"
#include "engine/reflection/Registration.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/controls/StickControl.h"
#include "input/library/InputLibrary.h"

namespace skarvel {

void InputEcho::Start() {
    auto library = InputLibrary::Instance();
    if (!library) {
        LOG_WARN(this, "no input library: {0} stays silent", name());
        return;
    }
    auto move = std::make_shared<AxisControl>("Move", InputBinding::LeftArrow(), InputBinding::RightArrow());
    // The demo moves at once rather than ramping, so each key gives one change.
    move->set_Sensitivity(std::numeric_limits<float>::infinity());
    // Gravity is the way back: a released key returns the axis to 0 at once.
    move->set_Gravity(std::numeric_limits<float>::infinity());
    auto look = std::make_shared<StickControl>("Look", InputBinding::JoystickAxis(1, 1), InputBinding::JoystickAxis(1, 2));
    look->set_DeadZone(0.0f);
    library->AddControls({move, std::make_shared<ButtonControl>("Jump", InputBinding::Space()), look});
    ready_ = true;
}

void InputEcho::Update() {
    auto library = InputLibrary::Instance();
    if (!ready_ || !library || library->Blocked) return;
    // Compared as text with one decimal, so smaller changes stay quiet: 0.52 and 0.54 both read
    // 0.5.
    const std::string move = engine::Format("{0:F1}", library->GetAxis("Move"));
    if (move != move_) {
        move_ = move;
        LOG_INFO(this, "move {0}", move);
    }
    if (library->GetButtonDown("Jump")) LOG_INFO(this, "jump");
    auto stick = library->FindControl("Look");
    const engine::Vector2 look = stick ? stick->GetVector() : engine::Vector2();
    // Compared before rounding, so successive lines can look alike: 0.101 and 0.104 both print
    // 0.10.
    if (look != look_) {
        look_ = look;
        LOG_INFO(this, "look {0:F2} {1:F2}", look.x, look.y);
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::InputEcho>("skarvel.InputEcho").Base<engine::MonoBehaviour>();
}
