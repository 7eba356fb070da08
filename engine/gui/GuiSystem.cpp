/*
 * Drives the GUI once per frame by building a list of events and running the OnGUI scripts once
 * for each. The layout event comes first because GUILayout replays its results in the passes that
 * follow; repaint is second, so what a script changes on a click shows in the next frame's draw
 * list. Pointer changes follow in the order they occurred.
 */
#include "engine/gui/GuiSystem.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/input/InputState.h"
#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

namespace {
// Flips y, since GUI coordinates grow downwards: with a height of 600, a screen y of 100 becomes
// 500.
Vector2 ToGui(const Vector3& screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }

// One event object serves all scripts of the pass, so a control that uses it hides it from later
// scripts too.
void RunPass(Runtime& runtime, Event& event) {
    Event::set_current(&event);
    GUI::BeginPass();
    runtime.List(FrameList::OnGUI).Run([](MonoBehaviour& script) {
        GUILayout::BeginScript(script);
        script.OnGUI();
    });
    Event::set_current(nullptr);
}

// The buttons held when the frame began: a button's first change this frame tells, else its state now.
std::array<bool, InputState::kMouseButtons> HeldAtFrameStart(const InputState& input) {
    auto held = input.held;
    std::array<bool, InputState::kMouseButtons> changed{};
    for (const auto& change : input.FrameChanges()) {
        if (change.kind == PointerChange::Kind::Move || change.button < 0 || change.button >= InputState::kMouseButtons)
            continue;
        const auto b = static_cast<size_t>(change.button);
        // A first change of Up means the button was down before it, and Down means it was not. Up
        // then Down in one frame thus gives held, Down then Up gives not held.
        if (!changed[b]) held[b] = change.kind == PointerChange::Kind::Up;
        changed[b] = true;
    }
    return held;
}

void RunGui(Runtime& runtime) {
    // Clearing comes before the early return, so a frame without OnGUI scripts ends with an empty
    // draw list.
    GUI::BeginFrame();
    GUILayout::BeginFrame();
    if (runtime.List(FrameList::OnGUI).Count() == 0) return;
    const InputState& input = InputState::Get();
    std::vector<Event> events;
    const Vector2 pointer = ToGui(input.mousePosition);
    events.emplace_back(EventType::Layout, pointer, 0);
    events.emplace_back(EventType::Repaint, pointer, 0);
    // A drag may have begun in an earlier frame.
    auto held = HeldAtFrameStart(input);
    for (const auto& change : input.FrameChanges()) {
        const bool known = change.button >= 0 && change.button < InputState::kMouseButtons;
        switch (change.kind) {
            case PointerChange::Kind::Down:
                events.emplace_back(EventType::MouseDown, ToGui(change.position), change.button);
                if (known) held[static_cast<size_t>(change.button)] = true;
                break;
            case PointerChange::Kind::Up:
                events.emplace_back(EventType::MouseUp, ToGui(change.position), change.button);
                if (known) held[static_cast<size_t>(change.button)] = false;
                break;
            case PointerChange::Kind::Move: {
                // Uses the state at this point in the sequence, so moves before a press and after
                // the last release are plain moves.
                const bool dragging = std::find(held.begin(), held.end(), true) != held.end();
                events.emplace_back(dragging ? EventType::MouseDrag : EventType::MouseMove, ToGui(change.position), 0);
                break;
            }
        }
    }
    for (auto& event : events) RunPass(runtime, event);
}

} // namespace

void GuiSystem::Start(Runtime& runtime) {
    runtime.AddPhaseHook(FramePhase::Gui, [&runtime] { RunGui(runtime); });
}

} // namespace engine
