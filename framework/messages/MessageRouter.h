#pragma once
// The one delivery point of interaction codes. It resolves the target's body,
// throttles repeated messages per target by category and combines the answers of
// the target's handlers. It lives under the scene's service root, so its records
// go with the scene.

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "actions/CommandWords.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/Box.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/messages/IMessageHandler.h"
#include "framework/messages/MessageRecord.h"

namespace skarvel {

class MessageRouter : public engine::MonoBehaviour {
public:
    /// The router's object name, which the loss sound shares.
    static constexpr const char* kObjectName = CommandWords::LossSound;
    /// The signal category: never blocked, never recorded.
    static constexpr int32_t kSignalCategory = 0x8000000;
    // Send results besides the handlers' own flags.
    static constexpr int32_t kBlocked = 4;
    static constexpr int32_t kNoHandler = 16;

    struct Cooldown {
        const char* tag;
        float seconds;
    };
    /// Record lifetimes by the first tag the target carries, in table order; 0 s without one.
    static const std::array<Cooldown, 3>& Cooldowns();

    /// The last throttled message of each target.
    engine::Dictionary<engine::Ref<engine::GameObject>, MessageRecord> Records;

    /// The live router, else the scene's, else a new one under the service root.
    static engine::Ref<MessageRouter> Instance();
    /// 0 when the sender or target is missing; otherwise the delivery's result.
    static int32_t Send(const engine::Box& sender, const engine::Ref<engine::GameObject>& target, int32_t code);
    /// The delivery: 0, 4 (blocked), 16 (no handler) or the handlers' flags or'ed.
    int32_t Dispatch(const engine::Box& sender, engine::Ref<engine::GameObject> target, int32_t code);
    /// Drops the records whose time has come.
    void Update() override;

    /// A defined code as it is; else the defined code of the same identifier; else 0 after a warning.
    static int32_t NormalizeCode(int32_t code);
    static int32_t GetCategory(int32_t code) { return static_cast<int32_t>(static_cast<uint32_t>(code) & 0xFFF00000u); }
    /// Both non-zero and every bit of flags set in value.
    static bool HasAllFlags(int32_t value, int32_t flags) { return flags != 0 && value != 0 && (value & flags) == flags; }
    static bool SameMessageId(int32_t a, int32_t b) { return ((a ^ b) & 0xFFFFF) == 0; }
    /// A single bit above the identifier bits (bit 31 alone does not count).
    static bool IsSingleCategoryFlag(int32_t n) {
        return (static_cast<uint32_t>(n) & (static_cast<uint32_t>(n) - 1u)) == 0 && n > 0xFFFFF;
    }
    /// 3, 2 or 1 by the highest level bit, else 0.
    static int32_t GetLevel(int32_t code) {
        if (code & 0x800000) return 3;
        if (code & 0x400000) return 2;
        if (code & 0x200000) return 1;
        return 0;
    }

private:
    // Reused between deliveries so a warm one allocates nothing. One handler list per
    // nesting level, since a handler may send messages of its own; a deque keeps the
    // outer lists in place when a nested delivery adds a level.
    std::deque<std::vector<engine::Ref<IMessageHandler>>> handlerLists_;
    size_t depth_ = 0;
    std::vector<engine::Ref<engine::GameObject>> due_;
};

} // namespace skarvel
