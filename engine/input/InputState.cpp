/*
 * Holds the input as game code sees it and advances it once a frame. BeginFrame clears the
 * one-frame edges, applies the queued events in order, merges the joystick buttons and then
 * computes the named axes from the result. Key changes collect in ownHeld_, and the merge
 * publishes them to keyHeld, so whatever reads keyHeld has to run after it. Touch events that
 * would hide a phase from the game go back in the queue for the next frame.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ProjectSettings.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// A press of something up goes down, a release of something held goes up; the flags keep both edges of a frame.
void Press(bool pressed, bool& held, bool& down, bool& up) {
    // Repeating the current state makes no new edge. A press and release of a button that was up
    // set both down and up and leave held false.
    if (pressed == held) return;
    held = pressed;
    (pressed ? down : up) = true;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
} // namespace

InputState& InputState::Get() { return Runtime::Require().GetSystem<InputSystem>().State(); }

void InputState::BeginFrame() {
    const double now = Time::realtimeSinceStartupAsDouble();
    // Due script events must be queued before pending_ is swapped out below, or they would apply a
    // frame late.
    if (script_) script_->QueueDue(now, *this);
    // Only the edges are reset; the held flags last until an event changes them.
    down = {};
    up = {};
    keyDown = {};
    keyUp = {};
    frameChanges_.clear();
    // Ended and cancelled touches were seen for one frame; the rest are still until they change.
    for (size_t i = touches.size(); i-- > 0;) {
        // The loop runs backwards so that erasing does not shift touches still to be visited.
        // touches and touchRecords_ share their indexes, so both lose the same position.
        if (touches[i].phase == TouchPhase::Ended || touches[i].phase == TouchPhase::Canceled) {
            touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
            touchRecords_.erase(touchRecords_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        touches[i].phase = TouchPhase::Stationary;
        touches[i].deltaPosition = Vector2();
        // lastChange stays as it is, so the time of a still finger grows from frame to frame until
        // its next event.
        touches[i].deltaTime = static_cast<float>(now - touchRecords_[i].lastChange);
    }
    applying_.clear();
    // The swap empties pending_, so deferred events put back after the loop come before anything
    // queued for the next frame.
    applying_.swap(pending_);
    // Events of a finger that must wait for the next frame (an end right after its start),
    // and every later event of that finger, keep their order in the queue.
    std::vector<InputEvent> deferred;
    std::vector<int32_t> waiting;
    // Taken before the events so that the mouse axes get the whole frame's movement: from x 10 to
    // 13 and then 15 gives a delta of 5.
    const Vector3 mouseBefore = mousePosition;
    for (const auto& event : applying_) Apply(event, deferred, waiting);
    for (auto& event : deferred) pending_.push_back(std::move(event));
    // This has to follow the events and precede the scan and UpdateAxes, since both read the
    // keyHeld it rebuilds.
    MergeJoystickButtons();
    anyKey = false;
    anyKeyDown = false;
    for (int32_t code = 0; code < KeyNames::kCodeCount; ++code) {
        anyKey = anyKey || keyHeld[static_cast<size_t>(code)];
        anyKeyDown = anyKeyDown || keyDown[static_cast<size_t>(code)];
    }
    UpdateAxes(Time::unscaledDeltaTime(), mousePosition - mouseBefore);
}

void InputState::Apply(const InputEvent& event, std::vector<InputEvent>& deferred, std::vector<int32_t>& waiting) {
    switch (event.kind) {
        case InputEvent::Kind::Pointer: {
            const PointerChange& change = event.pointer;
            // Each pointer change is recorded, even a move or a button that has no flag.
            frameChanges_.push_back(change);
            mousePosition = change.position;
            if (change.kind == PointerChange::Kind::Move) return;
            const bool pressed = change.kind == PointerChange::Kind::Down;
            // The key table and the held array have separate limits, so each is checked on its
            // own; a button within only the first sets just its key code.
            if (change.button >= 0 && change.button < KeyNames::kMouseButtons)
                SetKey(KeyNames::kFirstMouse + change.button, pressed);
            if (change.button < 0 || change.button >= kMouseButtons) return;
            const auto b = static_cast<size_t>(change.button);
            Press(pressed, held[b], down[b], up[b]);
            return;
        }
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: {
            const int32_t code = event.code;
            const bool pressed = event.kind == InputEvent::Kind::KeyDown;
            // Mouse buttons are one state whether pressed as keys or as pointer buttons.
            if (code >= KeyNames::kFirstMouse && code < KeyNames::kFirstMouse + kMouseButtons) {
                // The event leaves out its kind and relies on the default being Pointer. The
                // nested call then ends in the Pointer case, which updates both the key code and
                // the button flags.
                Apply(InputEvent{.pointer = {pressed ? PointerChange::Kind::Down : PointerChange::Kind::Up,
                                             code - KeyNames::kFirstMouse, mousePosition}},
                      deferred, waiting);
                return;
            }
            SetKey(code, pressed);
            return;
        }
        case InputEvent::Kind::Joystick: {
            if (event.code < 1 || event.code > KeyNames::kJoysticks) return;
            const auto slot = static_cast<size_t>(event.code - 1);
            joystickNames[slot] = event.name;
            // The count never shrinks, so removing a joystick leaves an empty name and the other
            // slots keep their places.
            joystickSlots = std::max(joystickSlots, event.code);
            if (!event.name.empty()) return;
            // A removed joystick lets go of everything it held.
            joystickAxes[slot] = {};
            // Going through SetKey gives an up edge to the buttons that were held and leaves the
            // others untouched.
            for (int32_t b = 0; b < KeyNames::kJoystickButtons; ++b) SetKey(KeyNames::JoystickButton(event.code, b), false);
            return;
        }
        case InputEvent::Kind::JoystickAxis:
            if (event.code < 1 || event.code > KeyNames::kJoysticks || event.axis < 1 || event.axis > kJoystickAxes) return;
            joystickAxes[static_cast<size_t>(event.code - 1)][static_cast<size_t>(event.axis - 1)] = event.value;
            return;
        default: ApplyTouch(event, deferred, waiting); return;
    }
}

// Edges are judged against ownHeld_ rather than keyHeld, because keyHeld also contains the merged
// joystick buttons, which no single key event set.
void InputState::SetKey(int32_t code, bool pressed) {
    if (code < 0 || code >= KeyNames::kCodeCount) return;
    const auto c = static_cast<size_t>(code);
    Press(pressed, ownHeld_[c], keyDown[c], keyUp[c]);
}

// "joystick button N" is any joystick's button N.
void InputState::MergeJoystickButtons() {
    // Last frame's merged buttons must be saved before keyHeld is overwritten, as the edge
    // correction below compares against them.
    std::array<bool, KeyNames::kJoystickButtons> before{};
    for (int32_t b = 0; b < KeyNames::kJoystickButtons; ++b)
        before[static_cast<size_t>(b)] = keyHeld[static_cast<size_t>(KeyNames::JoystickButton(0, b))];
    keyHeld = ownHeld_;
    for (int32_t b = 0; b < KeyNames::kJoystickButtons; ++b) {
        // Joystick number 0 gives the code that stands for any joystick.
        const auto any = static_cast<size_t>(KeyNames::JoystickButton(0, b));
        for (int32_t j = 1; j <= KeyNames::kJoysticks; ++j) {
            const auto c = static_cast<size_t>(KeyNames::JoystickButton(j, b));
            keyHeld[any] = keyHeld[any] || ownHeld_[c];
            keyDown[any] = keyDown[any] || keyDown[c];
            keyUp[any] = keyUp[any] || keyUp[c];
        }
        // The merged button has an edge only when its own state changes. If joystick 1 holds
        // button 0 and joystick 2 presses it, the down edge is dropped; if joystick 1 then lets go
        // while 2 still holds, the up edge is dropped.
        if (before[static_cast<size_t>(b)]) keyDown[any] = false;
        if (keyHeld[any]) keyUp[any] = false;
    }
}

void InputState::ApplyTouch(const InputEvent& event, std::vector<InputEvent>& deferred, std::vector<int32_t>& waiting) {
    const int32_t id = event.code;
    // Once one event of a finger is put off, its later ones must follow, or a move could overtake
    // its own begin.
    if (Contains(waiting, id)) {
        deferred.push_back(event);
        return;
    }
    auto found = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    const double now = Time::realtimeSinceStartupAsDouble();
    if (event.kind == InputEvent::Kind::TouchBegin) {
        if (found != touches.end()) {
            // A finger that is still ending goes first; a finger already down begins nothing.
            if (found->phase == TouchPhase::Ended || found->phase == TouchPhase::Canceled) {
                // If finger 0 ends, begins and moves within one frame, the end applies now while
                // the begin and the move wait for the next frame, when the old touch has been
                // erased.
                waiting.push_back(id);
                deferred.push_back(event);
            }
            return;
        }
        touches.push_back(Touch{id, event.position, Vector2(), 0.0f, 1, TouchPhase::Began});
        // The record is added together with the touch so that their indexes keep matching.
        touchRecords_.push_back(TouchRecord{now});
        return;
    }
    if (found == touches.end()) return;
    auto& record = touchRecords_[static_cast<size_t>(found - touches.begin())];
    if (found->phase == TouchPhase::Ended || found->phase == TouchPhase::Canceled) return;
    if (event.kind == InputEvent::Kind::TouchMove) {
        // A finger moved in its first frame stays Began with no delta; only its position changes.
        if (found->phase != TouchPhase::Began) {
            // Moves within a frame add up: from (0, 0) to (10, 0) and then (10, 5) gives a delta
            // of (10, 5).
            found->deltaPosition = found->deltaPosition + (event.position - found->position);
            found->phase = TouchPhase::Moved;
        }
        found->position = event.position;
        found->deltaTime = static_cast<float>(now - record.lastChange);
        record.lastChange = now;
        return;
    }
    // The start must be seen for a frame before the end.
    if (found->phase == TouchPhase::Began) {
        // A begin, end and begin queued together spread over three frames: the touch starts, then
        // ends, then starts anew.
        waiting.push_back(id);
        deferred.push_back(event);
        return;
    }
    found->phase = event.kind == InputEvent::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
    found->deltaTime = static_cast<float>(now - record.lastChange);
    record.lastChange = now;
}

void InputState::BuildAxes() {
    axesFrom_ = ProjectSettings::Current();
    axesBuilt_ = true;
    axisEntries_.clear();
    axisAnswers_.clear();
    axisGroups_.clear();
    // Without a project the tables stay empty but count as built, so every axis lookup fails until
    // the settings change.
    if (!axesFrom_) return;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> groupOf;
    for (const auto& axis : axesFrom_->inputAxes) {
        AxisEntry entry{axis};
        const std::string_view buttons[4] = {axis.negativeButton, axis.positiveButton, axis.altNegativeButton,
                                             axis.altPositiveButton};
        // The order is negative, positive, alternative negative, alternative positive. Empty names
        // become -1 and unknown ones are negative as well, and both read as never held.
        for (size_t i = 0; i < 4; ++i) entry.keys[i] = buttons[i].empty() ? -1 : KeyNames::CodeOf(buttons[i]);
        axisEntries_.push_back(std::move(entry));
        auto [at, added] = groupOf.emplace(axis.name, axisGroups_.size());
        // Axes with the same name share one answer, for example keys and a stick. The group keeps
        // a pointer into axisAnswers_, so that map must not move its elements as it grows.
        if (added) axisGroups_.push_back({&axisAnswers_[axis.name], {}});
        // Stored as an index because adding entries can move the earlier ones.
        axisGroups_[at->second].second.push_back(axisEntries_.size() - 1);
    }
}

float InputState::JoystickValue(const InputAxis& axis) const {
    const auto a = static_cast<size_t>(axis.axis);
    // The axis number is zero-based here, and a negative one becomes huge in the cast, so one test
    // covers both ends.
    if (a >= static_cast<size_t>(kJoystickAxes)) return 0.0f;
    if (axis.joyNum > 0)
        return axis.joyNum <= KeyNames::kJoysticks ? joystickAxes[static_cast<size_t>(axis.joyNum - 1)][a] : 0.0f;
    float value = 0.0f;
    // With no joystick chosen, the strongest deflection wins with its sign kept: 0.3 and -0.8 give
    // -0.8.
    for (const auto& slot : joystickAxes)
        if (std::fabs(slot[a]) > std::fabs(value)) value = slot[a];
    return value;
}

void InputState::UpdateAxes(float deltaTime, const Vector3& mouseDelta) {
    // A different settings object rebuilds the tables, which also discards the smoothed values
    // carried so far.
    if (!axesBuilt_ || axesFrom_ != ProjectSettings::Current()) BuildAxes();
    for (auto& [answer, entries] : axisGroups_) {
        *answer = AxisAnswer();
        for (size_t index : entries) {
            // entry.value carries the smoothing over from the last frame, while the answer was
            // reset just above.
            AxisEntry& entry = axisEntries_[index];
            const InputAxis& axis = entry.axis;
            auto isHeld = [&](size_t k) { return entry.keys[k] >= 0 && keyHeld[static_cast<size_t>(entry.keys[k])]; };
            float raw = 0.0f;
            switch (axis.type) {
                case AxisType::KeyOrMouseButton: {
                    // Opposite buttons held together cancel to 0, so the value then falls back by
                    // gravity.
                    raw = (isHeld(1) || isHeld(3) ? 1.0f : 0.0f) - (isHeld(0) || isHeld(2) ? 1.0f : 0.0f);
                    if (raw != 0.0f) {
                        // A negative product means the value still points the other way. With
                        // snap, 0.6 and a raw of -1 restart from 0 instead of first sliding back
                        // through the positive range.
                        if (axis.snap && entry.value * raw < 0.0f) entry.value = 0.0f;
                        entry.value = Mathf::MoveTowards(entry.value, raw, axis.sensitivity * deltaTime);
                    } else {
                        entry.value = Mathf::MoveTowards(entry.value, 0.0f, axis.gravity * deltaTime);
                    }
                    // Only the positive button and its alternative count for the button queries;
                    // the negative ones just move the axis.
                    for (size_t k : {size_t{1}, size_t{3}}) {
                        if (entry.keys[k] < 0) continue;
                        const auto c = static_cast<size_t>(entry.keys[k]);
                        answer->held = answer->held || keyHeld[c];
                        answer->down = answer->down || keyDown[c];
                        answer->up = answer->up || keyUp[c];
                    }
                    break;
                }
                case AxisType::JoystickAxis:
                    raw = JoystickValue(axis);
                    // Values outside the dead zone are not rescaled: with a dead zone of 0.2, 0.1
                    // becomes 0 and 0.5 stays 0.5.
                    if (std::fabs(raw) < axis.dead) raw = 0.0f;
                    entry.value = raw;
                    break;
                case AxisType::MouseMovement:
                    // The mouse delta is already the distance for this frame, so it is not
                    // multiplied by deltaTime.
                    raw = (axis.axis == 0 ? mouseDelta.x : axis.axis == 1 ? mouseDelta.y : 0.0f) * axis.sensitivity;
                    entry.value = raw;
                    break;
            }
            const float sign = axis.invert ? -1.0f : 1.0f;
            // The entry furthest from zero wins, the first one on a tie, and inversion changes
            // only the sign. The raw answer is picked separately, so it may come from another
            // entry.
            if (std::fabs(entry.value) > std::fabs(answer->value)) answer->value = sign * entry.value;
            if (std::fabs(raw) > std::fabs(answer->raw)) answer->raw = sign * raw;
        }
    }
}

// Builds the tables if no frame has done so yet, so a known name is found even before the first
// BeginFrame. The pointer holds until BuildAxes runs again.
const AxisAnswer* InputState::FindAxis(std::string_view name) {
    if (!axesBuilt_) BuildAxes();
    const auto found = axisAnswers_.find(name);
    return found == axisAnswers_.end() ? nullptr : &found->second;
}

} // namespace engine
