#pragma once

#include <string>
#include <unordered_map>

#include "core/input/IInputSource.h"

namespace skarvel {

/// An input source whose buttons and axes are set by code (on-screen controls).
class VirtualInputSource : public IInputSource {
public:
    /// The name the built-in one is registered under.
    static constexpr const char* kDefaultName = "Virtual";

    explicit VirtualInputSource(std::string name = kDefaultName) : name_(std::move(name)) {}

    std::string Name() const override { return name_; }
    /// Sets and reads an axis value (0 until set).
    void SetAxis(const std::string& axis, float value) { axes_[axis] = value; }
    float GetAxis(const std::string& axis) const {
        auto found = axes_.find(axis);
        return found == axes_.end() ? 0.0f : found->second;
    }
    /// Sets and reads a button (up until set).
    void SetButton(const std::string& button, bool down) { buttons_[button] = down; }
    bool GetButton(const std::string& button) const {
        auto found = buttons_.find(button);
        return found != buttons_.end() && found->second;
    }

private:
    std::string name_;
    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, bool> buttons_;
};

} // namespace skarvel
