// Rebinding: the library watches every candidate binding of its sources and gives the
// control being rebound the first new press its filter accepts, slot after slot.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/lang/Exceptions.h"
#include "input/InputTexts.h"
#include "input/bindings/BindingFilters.h"
#include "input/controls/QueryMode.h"
#include "input/library/InputLibrary.h"

namespace skarvel {

struct InputLibrary::ListenState {
    std::shared_ptr<InputControl> control;
    int32_t index = -1;
    BindingFilter filter;
    int32_t slot = 0;
    // Active bindings already seen: each is taken only after it was released and pressed again.
    std::vector<InputBinding> held;
};

void InputLibrary::StartListen(const std::shared_ptr<InputControl>& control) {
    StartListen(control, BindingFilters::Any());
}

void InputLibrary::StartListen(const std::shared_ptr<InputControl>& control, BindingFilter filter) {
    listenRoutine_ = StartCoroutine(ListenRoutine(control, -1, std::move(filter)));
}

void InputLibrary::StartListen(const std::shared_ptr<InputControl>& control, int32_t index, BindingFilter filter) {
    if (!control) throw engine::ArgumentNullError("control");
    if (listening_) throw engine::Exception(InputTexts::kAlreadyListening);
    if (control->AsGroup()) throw engine::Exception(InputTexts::kListenToGroup);
    if (index >= control->BindingCount()) throw engine::Exception(InputTexts::kListenSlot + std::to_string(index));
    listenRoutine_ = StartCoroutine(ListenRoutine(control, index, std::move(filter)));
}

void InputLibrary::CancelListen() {
    if (!listening_) return;
    // Counted first: a finish handler that listens again starts a routine of the new count.
    ++listenCount_;
    FinishListen(listening_, false);
}

void InputLibrary::FinishListen(const std::shared_ptr<InputControl>& control, bool success) {
    if (!listening_ || listening_ != control) return;
    // The press that completed the binding, and whatever else is held, waits for its release.
    for (const auto& leaf : EnumerateControls(*this)) leaf->Claim(QueryMode::kUntilRelease | QueryMode::kMark);
    listening_ = nullptr;
    listenFinished_.Invoke(nullptr, success);
}

engine::Routine InputLibrary::ListenRoutine(std::shared_ptr<InputControl> control, int32_t index, BindingFilter filter) {
    ListenState state{std::move(control), index, filter ? std::move(filter) : BindingFilters::Any(), 0, {}};
    listening_ = state.control;
    const int32_t count = ++listenCount_;
    state.slot = std::max(index, 0);
    listenSlotStarted_.Invoke(state.control, state.slot);
    for (const auto& source : sources.Values())
        for (const InputBinding& binding : source->GetBindings())
            if (std::abs(GetBindingValue(binding)) > Threshold()) state.held.push_back(binding);
    while (!WatchForBinding(state)) {
        co_yield nullptr;
        // Cancelled, or replaced by a newer routine.
        if (listenCount_ != count) co_return;
    }
}

bool InputLibrary::WatchForBinding(ListenState& state) {
    // Cancel bindings are not subject to the held list: one held from the start ends at once.
    for (const InputBinding& cancel : CancelBindings)
        if (std::abs(GetBindingValue(cancel)) > Threshold()) {
            FinishListen(state.control, false);
            return true;
        }
    for (const auto& source : sources.Values())
        for (const InputBinding& binding : source->GetBindings()) {
            const float value = GetBindingValue(binding);
            const auto seen = std::find(state.held.begin(), state.held.end(), binding);
            if (std::abs(value) <= Threshold()) {
                if (seen != state.held.end()) state.held.erase(seen);
                continue;
            }
            if (seen != state.held.end()) continue;
            InputBinding candidate = binding;
            if (candidate.IsAxis) candidate.Direction = value >= 0.0f ? 1 : -1;
            // A refused press stays out of the held list and is offered again while it lasts.
            if (!state.filter(candidate)) continue;
            state.control->SetBinding(state.slot, candidate);
            listenSlotBound_.Invoke(state.control, state.slot);
            if (state.index >= 0 || state.slot >= state.control->BindingCount() - 1) {
                FinishListen(state.control, true);
                return true;
            }
            state.held.push_back(binding);
            ++state.slot;
            listenSlotStarted_.Invoke(state.control, state.slot);
        }
    return false;
}

} // namespace skarvel
