#pragma once
// The state the Input facade reads, shared by the device backend that feeds it and
// the immediate-mode GUI that turns its pointer changes into events. Engine-internal.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/InputAxis.h"
#include "engine/input/KeyNames.h"
#include "engine/input/NameHash.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputScript;
class ProjectSettings;

/// A pointer change of one frame, in the order the device reported it.
struct PointerChange {
    enum class Kind : uint8_t { Move, Down, Up };
    Kind kind = Kind::Move;
    int32_t button = 0;   ///< 0 left, 1 right, 2 middle
    Vector3 position;     ///< screen pixels, origin at the bottom left
};

/// One device event, applied at the start of the frame after it was queued.
struct InputEvent {
    enum class Kind : uint8_t { Pointer, KeyDown, KeyUp, Joystick, JoystickAxis, TouchBegin, TouchMove, TouchEnd, TouchCancel };
    Kind kind = Kind::Pointer;
    PointerChange pointer{};  ///< for Pointer
    int32_t code = 0;       ///< key code; joystick slot; finger id
    int32_t axis = 0;       ///< joystick axis, 1 to 28
    float value = 0.0f;     ///< joystick axis value
    Vector2 position{};     ///< touch position
    std::string name{};     ///< joystick name ("" removes it)
};

/// What one axis name answers this frame (every entry of that name combined).
struct AxisAnswer {
    float value = 0.0f;
    float raw = 0.0f;
    bool held = false;
    bool down = false;
    bool up = false;
};

class InputState {
public:
    static constexpr int32_t kMouseButtons = 3;
    static constexpr int32_t kJoystickAxes = 28;

    /// The state of the current runtime's input (one per process; reset with the play session).
    static InputState& Get();

    /// Queues a change; it takes effect at the start of the next frame.
    void Queue(const PointerChange& change) { pending_.push_back(InputEvent{.pointer = change}); }
    void Queue(InputEvent event) { pending_.push_back(std::move(event)); }
    /// Applies the queued changes for a new frame (the frame loop's input phase).
    void BeginFrame();
    /// The pointer changes applied this frame, for the GUI's event passes.
    const std::vector<PointerChange>& FrameChanges() const { return frameChanges_; }

    /// A script whose events are queued as the real-time clock reaches them; null for none.
    void set_Script(std::shared_ptr<InputScript> script) { script_ = std::move(script); }

    Vector3 mousePosition;
    std::array<bool, kMouseButtons> held{};
    std::array<bool, kMouseButtons> down{};
    std::array<bool, kMouseButtons> up{};

    /// Key states by code (keyboard, mouse buttons, joystick buttons).
    std::array<bool, KeyNames::kCodeCount> keyHeld{};
    std::array<bool, KeyNames::kCodeCount> keyDown{};
    std::array<bool, KeyNames::kCodeCount> keyUp{};
    bool anyKey = false;
    bool anyKeyDown = false;

    /// Joystick slots 1 to 11 (index 0 is slot 1): names ("" when none) and axis values.
    std::array<std::string, KeyNames::kJoysticks> joystickNames;
    std::array<std::array<float, kJoystickAxes>, KeyNames::kJoysticks> joystickAxes{};
    /// Slots seen so far (the length of the joystick name list).
    int32_t joystickSlots = 0;

    /// The touches of this frame.
    std::vector<Touch> touches;

    /// The answer of an axis name, or null when the project defines no axis of that name.
    const AxisAnswer* FindAxis(std::string_view name);

private:
    struct AxisEntry {
        InputAxis axis;
        std::array<int32_t, 4> keys{-1, -1, -1, -1};  ///< negative, positive, alt negative, alt positive
        float value = 0.0f;
    };
    struct TouchRecord {
        double lastChange = 0.0;
        bool ending = false;
    };

    void Apply(const InputEvent& event, std::vector<InputEvent>& deferred, std::vector<int32_t>& waiting);
    void SetKey(int32_t code, bool pressed);
    void MergeJoystickButtons();
    void ApplyTouch(const InputEvent& event, std::vector<InputEvent>& deferred, std::vector<int32_t>& waiting);
    void BuildAxes();
    void UpdateAxes(float deltaTime, const Vector3& mouseDelta);
    float JoystickValue(const InputAxis& axis) const;

    std::vector<InputEvent> pending_;
    std::vector<InputEvent> applying_;
    std::vector<PointerChange> frameChanges_;
    std::shared_ptr<InputScript> script_;
    std::array<bool, KeyNames::kCodeCount> ownHeld_{};  ///< before any-joystick buttons are merged
    std::vector<TouchRecord> touchRecords_;              ///< parallel to touches
    std::shared_ptr<const ProjectSettings> axesFrom_;
    bool axesBuilt_ = false;
    std::vector<AxisEntry> axisEntries_;
    std::unordered_map<std::string, AxisAnswer, NameHash, std::equal_to<>> axisAnswers_;
    std::vector<std::pair<AxisAnswer*, std::vector<size_t>>> axisGroups_;
    Vector3 lastMouse_;
};

} // namespace engine
