#pragma once
// The control that combines the controls of one name (or of one group name) into
// one answer: a button when any child is pressed, an axis or vector by CombineMode.

#include <memory>
#include <optional>
#include <vector>

#include "input/controls/InputControl.h"

namespace skarvel {

class ControlGroup : public InputControl, public IButtonControl, public IAxisControl, public IVectorControl {
public:
    /// Axis and vector answers: 0 the first active child, 1 the sum of all, else the mean of the active ones.
    int32_t CombineMode = 0;

    ControlGroup() = default;
    ControlGroup(std::string name, std::string group, IInputSettings* settings);

    int32_t Count() const { return static_cast<int32_t>(children_.size()); }
    void Add(std::shared_ptr<InputControl> control) { children_.push_back(std::move(control)); }
    bool Remove(const InputControl& control);
    /// The first child of that group name, or null.
    std::shared_ptr<InputControl> FindChild(std::string_view group) const;
    /// A child by index; an error outside the group.
    const std::shared_ptr<InputControl>& operator[](int32_t index) const;
    const std::vector<std::shared_ptr<InputControl>>& Children() const { return children_; }

    bool GetButton() override;
    bool GetButton(int32_t mode) override;
    float GetAxis() override;
    float GetAxis(int32_t mode) override;
    engine::Vector2 GetVector() override;
    engine::Vector2 GetVector(int32_t mode) override;

    bool GetState(int32_t mode) override;
    void Refresh() override;
    std::optional<std::string> GetStoredText() override;
    void ParseSettings(std::span<const std::string> parts) override;
    std::string CreateId() override { return Name + ":" + Group; }
    const char* TypeName() const override { return "ControlGroup"; }

    IButtonControl* AsButton() override { return this; }
    IAxisControl* AsAxis() override { return this; }
    IVectorControl* AsVector() override { return this; }
    ControlGroup* AsGroup() override { return this; }

private:
    /// The cached answer, computed on the first query after an update.
    template <class T>
    T Cached(std::optional<T>& cache, T (ControlGroup::*compute)()) {
        if (!cache) cache = (this->*compute)();
        return *cache;
    }
    bool ButtonAnswer();
    float AxisAnswer();
    engine::Vector2 VectorAnswer();

    std::vector<std::shared_ptr<InputControl>> children_;
    // Answers of the first query after an update, for normal and raw queries; Refresh empties them.
    std::optional<bool> button_[2];
    std::optional<float> axis_[2];
    std::optional<engine::Vector2> vector_[2];
};

} // namespace skarvel
