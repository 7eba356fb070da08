// The frame loop's immediate-mode GUI phase: a layout pass, a repaint pass, and
// one pass per pointer change of the frame, each calling OnGUI on every enabled
// script that has it.

#include <vector>

#include "engine/app/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/input/InputState.h"
#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

namespace {
Vector2 ToGui(const Vector3& screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }

void RunPass(Runtime& runtime, Event& event) {
    Event::set_current(&event);
    GUI::BeginPass();
    runtime.List(FrameList::OnGUI).Run([](MonoBehaviour& script) { script.OnGUI(); });
    Event::set_current(nullptr);
}

void RunGui(Runtime& runtime) {
    GUI::BeginFrame();
    if (runtime.List(FrameList::OnGUI).Count() == 0) return;
    std::vector<Event> events;
    const Vector2 pointer = ToGui(InputState::Get().mousePosition);
    events.emplace_back(EventType::Layout, pointer, 0);
    events.emplace_back(EventType::Repaint, pointer, 0);
    bool held = false;
    for (const auto& change : InputState::Get().FrameChanges()) {
        switch (change.kind) {
            case PointerChange::Kind::Down:
                events.emplace_back(EventType::MouseDown, ToGui(change.position), change.button);
                held = true;
                break;
            case PointerChange::Kind::Up:
                events.emplace_back(EventType::MouseUp, ToGui(change.position), change.button);
                held = false;
                break;
            case PointerChange::Kind::Move:
                events.emplace_back(held ? EventType::MouseDrag : EventType::MouseMove, ToGui(change.position), 0);
                break;
        }
    }
    for (auto& event : events) RunPass(runtime, event);
}

[[maybe_unused]] const bool installed = Runtime::AddInstaller(
    [](Runtime& runtime) { runtime.AddPhaseHook(FramePhase::Gui, [&runtime] { RunGui(runtime); }); });
} // namespace

} // namespace engine
