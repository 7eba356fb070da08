/*
 * Implements the inherited settings, filtered log and bubbling events of a node in the tween tree.
 * A getter returns the node's own value or asks the parent, so a look-up climbs until some level
 * answers. Events climb the same chain: Raise finds the first level with handlers, and RaiseFrom
 * runs the handlers there and above. The subscribed_ mask, one bit per event kind, tells both
 * which levels to skip.
 */
#include "tween/node/TweenNode.h"

#include <bit>
#include <string>

#include "engine/console/Debug.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "tween/node/ExceptionText.h"

namespace skarvel {

namespace {

constexpr const char* kLogPrefix = "[Tween] {0}: {1}";
constexpr const char* kClaimMomentConflict = "Conflict flags may hold only one claim moment (0x01 or 0x02); the value was not set.";
constexpr const char* kStopModeConflict = "Conflict flags may hold only one stop mode (0x04, 0x08 or 0x10); the value was not set.";
constexpr const char* kOverlapConflict = "Conflict flags may hold only one overlap rule (0x20 or 0x40); the value was not set.";
// Indexed by event kind, so the order must match TweenEventArgs, from 0 Started to 4 Failed.
constexpr const char* kHandlerFailed[] = {
    "A Started handler threw: {0}", "A Playing handler threw: {0}", "An Updated handler threw: {0}",
    "A Stopped handler threw: {0}", "A Failed handler threw: {0}",
};

const char* LevelName(int32_t level) {
    switch (level) {
    case 1: return "Info";
    case 2: return "Warning";
    default: return "Error";
    }
}

// Counts the bits of group that are set in flags: 0x0C against the stop modes 0x1C gives 2, a
// conflict.
bool MoreThanOne(int32_t flags, int32_t group) { return std::popcount(static_cast<uint32_t>(flags & group)) > 1; }

} // namespace

int32_t TweenNode::PoolFlags() const {
    // 0 is the unset mark, so -1 counts as set and ends the climb here.
    if (poolFlags_ != 0) return poolFlags_;
    return parent_ ? parent_->PoolFlags() : 0;
}

void TweenNode::set_ActiveCount(int32_t value) {
    // An unchanged value returns early, so setting 0 twice recycles once.
    if (value == activeCount_) return;
    activeCount_ = value;
    if (value == 0) Recycle();
}

float TweenNode::Duration() const {
    // NaN is the unset mark, so a duration of 0 counts as set. NaN never equals itself, hence
    // isnan instead of a comparison.
    if (!std::isnan(duration_)) return duration_;
    return parent_ ? parent_->Duration() : kUnset;
}

const EaseFunction& TweenNode::Ease() const {
    // The getter returns a reference, so a root without an ease needs an object that outlives the
    // call.
    static const EaseFunction none;
    if (ease_) return ease_;
    return parent_ ? parent_->Ease() : none;
}

int32_t TweenNode::UpdateFlags() const {
    if (updateFlags_ != 0) return updateFlags_;
    return parent_ ? parent_->UpdateFlags() : 0;
}

float TweenNode::Delay() const {
    if (!std::isnan(delay_)) return delay_;
    return parent_ ? parent_->Delay() : kUnset;
}

int32_t TweenNode::ConflictFlags() const {
    if (conflictFlags_ != 0) return conflictFlags_;
    return parent_ ? parent_->ConflictFlags() : 0;
}

void TweenNode::set_ConflictFlags(int32_t value) {
    // 0 clears the setting and -1 has all bits set, so both bypass the group checks; -1 would fail
    // the first one.
    if (value != 0 && value != -1) {
        // The first clash found is the one reported. 0x21 passes with one bit in each of two
        // groups, while 0x03 is refused and the old flags stay.
        const char* problem = MoreThanOne(value, 0x01 | 0x02)          ? kClaimMomentConflict
                              : MoreThanOne(value, 0x04 | 0x08 | 0x10) ? kStopModeConflict
                              : MoreThanOne(value, 0x20 | 0x40)        ? kOverlapConflict
                                                                       : nullptr;
        if (problem) {
            WriteLog(2, problem);
            return;
        }
    }
    conflictFlags_ = value;
}

int32_t TweenNode::MinLogLevel() const {
    if (logLevel_ != 0) return logLevel_;
    return parent_ ? parent_->MinLogLevel() : 0;
}

void TweenNode::WriteLog(int32_t level, std::string_view format, std::span<const engine::Box> args) {
    // With no minimum set anywhere the result is 0, so levels 1 to 3 all pass; a minimum of 2
    // drops level 1 before any formatting.
    if (level < MinLogLevel()) return;
    std::string text;
    try {
        text = engine::Format(format, args);
    } catch (const engine::FormatError&) {
        // Messages may quote names with braces in them; logging must not throw.
        text = std::string(format);
    }
    std::string message = engine::Format(kLogPrefix, LevelName(level), text);
    if (level == 1) engine::Debug::Log(message);
    else if (level == 2) engine::Debug::LogWarning(message);
    else engine::Debug::LogError(message);
}


namespace {

// The data of events that carry none, made once rather than per raise.
const engine::Box& NoData() {
    static const engine::Box none;
    return none;
}

} // namespace

void TweenNode::Raise(TweenEvent TweenNode::*list, ITween* source, int32_t kind, const engine::Box& data,
                      int32_t value) {
    // A level with handlers is held while they run (a handler may unhook the chain); the levels between are held
    // by their children, which nothing has run on since. Most levels have no handlers and cost no count change.
    const auto bit = static_cast<uint8_t>(1u << kind);
    // Trails node by one level, because the shared pointer that owns a level sits in the parent_
    // of the level below.
    TweenNode* child = nullptr;
    TweenNode* node = this;
    for (; node && (node->subscribed_ & bit) == 0; child = node, node = node->ParentNode()) {}
    if (node) RaiseFrom(node, child, list, source, kind, data, value);
}

void TweenNode::RaiseFrom(TweenNode* node, TweenNode* child, TweenEvent TweenNode::*list, ITween* source,
                          int32_t kind, const engine::Box& data, int32_t value) {
    const auto bit = static_cast<uint8_t>(1u << kind);
    std::shared_ptr<ITween> hold;
    for (; node; child = node, node = node->ParentNode()) {
        if ((node->subscribed_ & bit) == 0) continue;
        TweenEvent& handlers = node->*list;
        // Keeps this level alive past its handlers, since the loop step still reads node
        // afterwards. child is null only for the node Raise was called on, which the caller must
        // keep alive.
        if (child) hold = child->parent_;
        const TweenEventArgs args(source, kind, data, value);
        // The try sits inside the loop, so a throwing handler is logged at its own level and the
        // parents still get the event.
        try {
            handlers.Invoke(*node, args);
        } catch (...) {
            node->WriteLog(3, kHandlerFailed[kind], CurrentExceptionText());
        }
    }
}

void TweenNode::RaiseStarted(ITween* source) { Raise(&TweenNode::started_, source, TweenEventArgs::Started, NoData(), 0); }
void TweenNode::RaisePlaying(ITween* source) { Raise(&TweenNode::playing_, source, TweenEventArgs::Playing, NoData(), 0); }
void TweenNode::RaiseUpdated(ITween* source) { Raise(&TweenNode::updated_, source, TweenEventArgs::Updated, NoData(), 0); }
void TweenNode::RaiseStopped(ITween* source, int32_t mode) {
    Raise(&TweenNode::stopped_, source, TweenEventArgs::Stopped, NoData(), mode);
}
void TweenNode::RaiseFailed(ITween* source, const engine::Box& message) {
    Raise(&TweenNode::failed_, source, TweenEventArgs::Failed, message, 0);
}

bool TweenNode::HasUpdatedHandlers() const {
    // Climbs the chain as Raise does, testing bit 1 << 2 = 4.
    for (const TweenNode* node = this; node; node = node->ParentNode())
        if (node->subscribed_ & (1u << TweenEventArgs::Updated)) return true;
    return false;
}

void TweenNode::ClearEvents() {
    started_.Clear();
    playing_.Clear();
    updated_.Clear();
    stopped_.Clear();
    failed_.Clear();
    // Must be cleared along with the lists, or Raise would stop at levels that have no handlers
    // left.
    subscribed_ = 0;
}

void TweenNode::Reset() {
    parent_.reset();
    parentNode_ = nullptr;
    poolFlags_ = 0;
    // Written directly, because set_ActiveCount would call Recycle when the count changes to 0.
    activeCount_ = 0;
    duration_ = kUnset;
    ease_ = EaseFunction();
    updateFlags_ = 0;
    delay_ = kUnset;
    conflictFlags_ = 0;
    logLevel_ = 0;
    ClearEvents();
}

// When set_ActiveCount leads here, the count has already been stored as 0 before the throw.
void TweenNode::Recycle() { throw engine::NotImplementedError("This tween node cannot be recycled."); }

} // namespace skarvel
