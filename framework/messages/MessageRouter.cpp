/*
 * Delivers an interaction code to the handlers on a target and merges their answers. Send checks
 * its arguments and passes on to Dispatch, which settles the code, moves from a collider to its
 * body, consults the target's record and then calls the handlers. Records written there hold back
 * later messages of equal or lower category until Update removes them. Handlers may send again
 * from inside a delivery, so each nesting depth works on its own list.
 */
#include "framework/messages/MessageRouter.h"

#include <string>
#include <vector>

#include "core/enums/EnumUtil.h"
#include "core/objects/ObjectRoots.h"
#include "engine/console/Debug.h"
#include "engine/lang/StaticState.h"
#include "framework/objects/SceneService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/messages/IMessageHandler.h"
#include "framework/messages/InteractionCode.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

namespace {

Ref<MessageRouter> routerInstance;
[[maybe_unused]] const bool routerInstanceReset = engine::StaticState::Register(
    "MessageRouter.Instance", [] { routerInstance = {}; }, [] { return routerInstance.IsEmpty(); });

std::string CodeText(int32_t value) { return engine::Box(static_cast<InteractionCode>(value)).ToString(); }

} // namespace

const std::array<MessageRouter::Cooldown, 3>& MessageRouter::Cooldowns() {
    // Order matters, as the first matching tag decides: a target tagged both Fixed and Object gets
    // 0 s, not 0.4 s.
    static const std::array<Cooldown, 3> table = {{{Tags::Fixed, 0.0f}, {Tags::Actor, 0.4f}, {Tags::Object, 0.4f}}};
    return table;
}

Ref<MessageRouter> MessageRouter::Instance() {
    if (routerInstance) return routerInstance;
    return FindOrCreateService(routerInstance, kObjectName, ObjectRoots::ServiceRoot());
}

int32_t MessageRouter::Send(const engine::Box& sender, const Ref<GameObject>& target, int32_t code) {
    if (sender.IsNull() || !target) return 0;
    return Instance()->Dispatch(sender, target, code);
}

int32_t MessageRouter::Dispatch(const engine::Box& sender, Ref<GameObject> target, int32_t code) {
    if (code == 0) return 0;
    if (!EnumUtil::IsDefined<InteractionCode>(code)) {
        code = NormalizeCode(code);
        if (code == 0) return 0;
    }
    // Any collider of a jointed or compound body reaches the body's own handlers.
    if (auto collider = target->GetComponent<engine::Collider>()) {
        // From here on the body's object is also the key of the record, so hits on different parts
        // of one body share a cooldown.
        if (auto body = collider->attachedRigidbody()) target = body->gameObject();
    }
    const int32_t category = GetCategory(code);
    // Signals skip both the check and the writing of a record, so they neither wait for other
    // messages nor hold them back.
    const bool throttled = category != kSignalCategory;
    MessageRecord record;
    // A record blocks until the update that drops it, whatever its Until says.
    if (throttled && Records.TryGetValue(target, record) && record.Blocks(category)) return kBlocked;

    // The outermost delivery uses list 0; a message sent by one of its handlers runs at depth 1
    // and uses list 1, leaving the outer loop's list untouched.
    if (handlerLists_.size() <= depth_) handlerLists_.resize(depth_ + 1);
    std::vector<Ref<IMessageHandler>>& handlers = handlerLists_[depth_];
    handlers.clear();
    for (const auto& component : target->ComponentsUnchecked())
        if (component->IsAlive())
            if (auto* handler = dynamic_cast<IMessageHandler*>(component.get())) handlers.emplace_back(handler);
    // Returning before the record is written means a target without handlers keeps answering 16
    // instead of 4 on a repeat.
    if (handlers.empty()) return kNoHandler;

    if (throttled) {
        float cooldown = 0.0f;
        const TagSet& tags = ObjectTags::GetTagSet(target);
        for (const Cooldown& entry : Cooldowns()) {
            if (tags.Contains(entry.tag)) {
                cooldown = entry.seconds;
                break;
            }
        }
        // Written before the handlers run, so a handler that sends the same code back to this
        // target is blocked instead of recursing. After a Hit (category 0x200000) a Bump
        // (0x100000) is blocked too, while a Strike (0x400000) passes and replaces the record.
        Records.Set(target, MessageRecord{engine::Time::time() + cooldown, category, code});
    }
    // Empties the list and restores the depth however the function is left, even by an exception
    // from a handler; otherwise later deliveries would start one level too deep.
    struct Level {
        MessageRouter& router;
        std::vector<Ref<IMessageHandler>>& handlers;
        ~Level() {
            handlers.clear();
            --router.depth_;
        }
    } level{*this, handlers};
    ++depth_;
    int32_t result = 0;
    // Every handler is called whatever the earlier ones answered; answers 1 and 8 give 9.
    for (const auto& handler : handlers) result |= handler->HandleMessage(sender, code);
    return result;
}

// A 0 s record expires at its own sending time, so it lasts only until the next run of this
// method.
void MessageRouter::Update() {
    if (Records.Count() == 0) return;
    const float now = engine::Time::time();
    due_.clear();
    // Expired keys are gathered first so that Records is not changed while it is being walked.
    for (const auto& entry : Records)
        if (entry.Value.Until <= now) due_.push_back(entry.Key);
    for (const auto& target : due_) Records.Remove(target);
    due_.clear();
}

// Only the low twenty bits decide the match, and the defined member's category replaces the one
// sent: 0x80044C shares identifier 0x44C with Bump and becomes 0x10044C. This gives one result
// only while the defined identifiers stay distinct.
int32_t MessageRouter::NormalizeCode(int32_t code) {
    if (EnumUtil::IsDefined<InteractionCode>(code)) return code;
    // The members never change once registered; read them once, not at every delivery.
    static const std::vector<InteractionCode> definedCodes = EnumUtil::GetValues<InteractionCode>();
    for (InteractionCode defined : definedCodes)
        if (SameMessageId(static_cast<int32_t>(defined), code)) return static_cast<int32_t>(defined);
    const int32_t identifier = code & 0xFFFFF;
    engine::Debug::LogWarning(engine::Box("The interaction code " + CodeText(code) + " (identifier " +
                                          CodeText(identifier) + ", category " + std::to_string(GetCategory(code)) +
                                          ") matches no known code and is dropped."));
    return 0;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::MessageRouter>("skarvel.MessageRouter").Base<engine::Object>();
}
