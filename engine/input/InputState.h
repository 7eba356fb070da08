#pragma once
// The state the Input facade reads, shared by the device backend that feeds it and
// the immediate-mode GUI that turns its pointer changes into events. Engine-internal.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// A pointer change of one frame, in the order the device reported it.
struct PointerChange {
    enum class Kind : uint8_t { Move, Down, Up };
    Kind kind = Kind::Move;
    int32_t button = 0;   ///< 0 left, 1 right, 2 middle
    Vector3 position;     ///< screen pixels, origin at the bottom left
};

class InputState {
public:
    static constexpr int32_t kMouseButtons = 3;

    /// The state of the current runtime's input (one per process; reset with the play session).
    static InputState& Get();

    /// Queues a change; it takes effect at the start of the next frame.
    void Queue(const PointerChange& change) { pending_.push_back(change); }
    /// Applies the queued changes for a new frame (the frame loop's input phase).
    void BeginFrame();
    /// The changes applied this frame, for the GUI's event passes.
    const std::vector<PointerChange>& FrameChanges() const { return frameChanges_; }

    Vector3 mousePosition;
    std::array<bool, kMouseButtons> held{};
    std::array<bool, kMouseButtons> down{};
    std::array<bool, kMouseButtons> up{};

    /// Back to the start state.
    void Reset();
    /// True in the start state.
    bool IsClean() const;

private:
    std::vector<PointerChange> pending_;
    std::vector<PointerChange> frameChanges_;
};

} // namespace engine
