/*
 * Combines several child controls into one button, axis or vector answer. A query with a mode
 * passes the claim check in Answer, then Cached, which runs ButtonAnswer, AxisAnswer or
 * VectorAnswer over the children only when its slot is empty. Refresh empties the slots and has to
 * follow the children's update, or queries keep returning the earlier state. A claim on the group
 * lives in the group's own flags and leaves the children's claims as they are.
 */
#include "input/controls/ControlGroup.h"

#include <algorithm>

#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/NumberParse.h"

namespace skarvel {

ControlGroup::ControlGroup(std::string name, std::string group, IInputSettings* settings) {
    Name = std::move(name);
    Group = std::move(group);
    Settings = settings;
}

// Matches by address, not by name or id. When the group holds the last reference, the erase
// destroys the control, so the caller must not use its reference after a true result.
bool ControlGroup::Remove(const InputControl& control) {
    const auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &control; });
    if (found == children_.end()) return false;
    children_.erase(found);
    return true;
}

std::shared_ptr<InputControl> ControlGroup::FindChild(std::string_view group) const {
    for (const auto& child : children_)
        if (child->Group == group) return child;
    return nullptr;
}

const std::shared_ptr<InputControl>& ControlGroup::operator[](int32_t index) const {
    if (index < 0 || index >= Count()) throw engine::Exception(engine::Format(InputTexts::kChildIndex, index, Count()));
    return children_[static_cast<size_t>(index)];
}

// IsActive passes on only the reading bits of mode, so asking for the state claims no child. In a
// normal reading a claimed child does not count; in the other readings it does.
bool ControlGroup::GetState(int32_t mode) {
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        if ((*child)->IsActive(mode)) return true;
    return false;
}

void ControlGroup::Refresh() {
    for (auto& cache : button_) cache.reset();
    for (auto& cache : axis_) cache.reset();
    for (auto& cache : vector_) cache.reset();
    PostUpdate();
}

// Children are asked in normal mode without claim bits: their own claims count, and a group never claims them.
bool ControlGroup::ButtonAnswer() {
    for (const auto& child : children_)
        if (auto* button = child->AsButton(); button && button->GetButton(0)) return true;
    return false;
}

// With active children at 0.5 and 1.0 and an idle one between them, mode 0 gives 0.5, mode 1 gives
// 1.5 and another mode gives 1.5 / 2 = 0.75.
float ControlGroup::AxisAnswer() {
    float sum = 0.0f;
    int32_t active = 0;
    for (const auto& child : children_) {
        auto* axis = child->AsAxis();
        if (!axis) continue;
        if (CombineMode == 1) {
            sum += axis->GetAxis(0);
        } else if (child->IsActive()) {
            if (CombineMode == 0) return axis->GetAxis(0);
            sum += axis->GetAxis(0);
            ++active;
        }
    }
    if (CombineMode == 1) return sum;
    // Mode 0 also ends here when no child was active; the test for zero then gives 0 and keeps the
    // mean from dividing by zero.
    return active == 0 ? 0.0f : sum / static_cast<float>(active);
}

engine::Vector2 ControlGroup::VectorAnswer() {
    engine::Vector2 sum;
    int32_t active = 0;
    for (const auto& child : children_) {
        auto* vector = child->AsVector();
        if (!vector) continue;
        if (CombineMode == 1) {
            sum = sum + vector->GetVector(0);
        } else if (child->IsActive()) {
            if (CombineMode == 0) return vector->GetVector(0);
            sum = sum + vector->GetVector(0);
            ++active;
        }
    }
    if (CombineMode == 1) return sum;
    return active == 0 ? engine::Vector2() : sum / static_cast<float>(active);
}

// The claim is tested outside the cache, so a claim made after the first query takes effect at
// once, although the cached answer is still true.
bool ControlGroup::GetButton() { return !IsClaimed() && Cached(button_[0], &ControlGroup::ButtonAnswer); }

bool ControlGroup::GetButton(int32_t mode) {
    return Answer<bool>(
        mode, [&] { return Cached(button_[1], &ControlGroup::ButtonAnswer); },
        [&] { return Cached(button_[0], &ControlGroup::ButtonAnswer); }, [](bool on) { return on; });
}

float ControlGroup::GetAxis() { return IsClaimed() ? 0.0f : Cached(axis_[0], &ControlGroup::AxisAnswer); }

float ControlGroup::GetAxis(int32_t mode) {
    return Answer<float>(
        mode, [&] { return Cached(axis_[1], &ControlGroup::AxisAnswer); },
        [&] { return Cached(axis_[0], &ControlGroup::AxisAnswer); }, [](float value) { return value != 0.0f; });
}

engine::Vector2 ControlGroup::GetVector() {
    return IsClaimed() ? engine::Vector2() : Cached(vector_[0], &ControlGroup::VectorAnswer);
}

engine::Vector2 ControlGroup::GetVector(int32_t mode) {
    return Answer<engine::Vector2>(
        mode, [&] { return Cached(vector_[1], &ControlGroup::VectorAnswer); },
        [&] { return Cached(vector_[0], &ControlGroup::VectorAnswer); },
        [](const engine::Vector2& v) { return v.sqrMagnitude() > 0.0f; });
}

std::optional<std::string> ControlGroup::GetStoredText() {
    return GetBindingsText().value_or("") + ":" + std::to_string(CombineMode);
}

void ControlGroup::ParseSettings(std::span<const std::string> parts) {
    int32_t mode = 0;
    if (!parts.empty() && engine::TryParseInt32(parts[0], mode, engine::NumberStyles::Integer)) CombineMode = mode;
}

} // namespace skarvel
