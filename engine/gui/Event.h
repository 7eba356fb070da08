#pragma once
// The event the immediate-mode GUI is handling in the current OnGUI pass.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

/// Kinds of GUI events, with the engine's values.
enum class EventType : int32_t {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    Used = 12,
    Ignore = 11,
};

class Event {
public:
    Event() = default;
    Event(EventType type, const Vector2& mousePosition, int32_t button)
        : type_(type), mousePosition_(mousePosition), button_(button) {}

    /// The event of the current pass, or null outside OnGUI.
    static Event* current();
    /// Set by the GUI passes.
    static void set_current(Event* value);

    /// What happened; Used once a control took it.
    EventType type() const { return type_; }
    void set_type(EventType value) { type_ = value; }
    /// The pointer in GUI coordinates (pixels, origin at the top left).
    Vector2 mousePosition() const { return mousePosition_; }
    void set_mousePosition(const Vector2& value) { mousePosition_ = value; }
    /// The mouse button of a mouse event.
    int32_t button() const { return button_; }
    /// Whether this is a mouse event.
    bool isMouse() const {
        return type_ == EventType::MouseDown || type_ == EventType::MouseUp || type_ == EventType::MouseMove ||
               type_ == EventType::MouseDrag;
    }
    /// Marks the event as taken so that later controls ignore it.
    void Use() { type_ = EventType::Used; }

private:
    EventType type_ = EventType::Layout;
    Vector2 mousePosition_;
    int32_t button_ = 0;
};

} // namespace engine
