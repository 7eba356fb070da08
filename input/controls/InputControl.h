#pragma once
// A named control of the input library: bindings (the user's, else the defaults),
// settings that fall back to the library's where negative, and a claim state that
// lets one reader consume a press so that others do not see it again.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/helpers/FlagUtil.h"
#include "input/InputTexts.h"
#include "input/bindings/InputBinding.h"
#include "input/controls/ControlInterfaces.h"
#include "input/controls/IInputSettings.h"
#include "input/controls/QueryMode.h"

namespace skarvel {

class ControlGroup;

class InputControl {
public:
    InputControl() = default;
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;
    virtual ~InputControl() = default;

    /// The name the library keys the control by (case-insensitive).
    std::string Name;
    /// The family of devices it belongs to; "" for none.
    std::string Group = InputTexts::kDefaultGroup;
    /// Where negative settings are looked up; the library sets itself when none (not owned).
    IInputSettings* Settings = nullptr;
    /// The defaults in text form, parsed when the control has no default bindings.
    std::optional<std::vector<std::string>> DefaultBindingTexts;

    /// The unique id (the key of the stored bindings), made by CreateId on first read.
    const std::string& Id();
    void set_Id(std::string id) { id_ = std::move(id); }
    /// Repeat delay and interval of repeat claims, inherited when negative.
    float RepeatDelay() const;
    void set_RepeatDelay(float value) { repeatDelay_ = value; }
    float RepeatInterval() const;
    void set_RepeatInterval(float value) { repeatInterval_ = value; }

    /// The custom bindings, else the defaults.
    const std::vector<InputBinding>& Bindings();
    /// The defaults (built from DefaultBindingTexts when needed); null when there are none.
    const std::vector<InputBinding>* DefaultBindings();
    /// A binding slot, the default one when asked or when there are no custom bindings.
    const InputBinding& GetBinding(int32_t index, bool useDefault = false);
    /// Sets a slot; the first custom binding copies the defaults into every other slot.
    void SetBinding(int32_t index, const InputBinding& binding);
    /// Back to the defaults.
    void ResetBindings() { customBindings_.reset(); }
    bool HasCustomBindings() const { return customBindings_.has_value(); }
    /// DefaultBindingTexts become the text forms of the defaults.
    void SyncDefaultBindingTexts();

    /// Not claimed and its state is on.
    bool IsActive();
    bool IsActive(int32_t mode);
    /// Claimed and not visible.
    bool IsClaimed() const { return claimFlags_ != 0 && !FlagUtil::HasAllFlags(claimFlags_, QueryMode::kVisible); }
    /// Claims the control with the claim bits of a query mode.
    void Claim(int32_t mode);
    /// The claim's step at the end of each update.
    void PostUpdate();

    /// The custom bindings' text forms joined by ':', none without custom bindings.
    std::optional<std::string> GetBindingsText() const;
    /// What binding storage keeps of the control.
    virtual std::optional<std::string> GetStoredText() { return GetBindingsText(); }
    /// Reads a stored text back: bindings, then the control's own settings.
    void ApplyStoredText(std::string_view text);
    /// Reads the own settings from the parts after the bindings.
    virtual void ParseSettings(std::span<const std::string> parts) { (void)parts; }

    virtual std::string ToString();
    /// The control type's name, for ToString.
    virtual const char* TypeName() const = 0;
    virtual std::string CreateId();
    virtual int32_t BindingCount() const { return 0; }
    virtual bool GetState(int32_t mode) {
        (void)mode;
        return false;
    }
    /// Called after the children of a group were updated.
    virtual void Refresh() {}
    /// One frame's processing from one reading per binding.
    virtual void Update(std::span<const float> readings) { (void)readings; }

    /// The answering interfaces the control supports (null when it does not).
    virtual IButtonControl* AsButton() { return nullptr; }
    virtual IAxisControl* AsAxis() { return nullptr; }
    virtual IVectorControl* AsVector() { return nullptr; }
    virtual ControlGroup* AsGroup() { return nullptr; }

    static engine::Vector2 SumVectors(std::span<const engine::Vector2> vectors);
    static engine::Vector3 SumVectors(std::span<const engine::Vector3> vectors);
    /// Sets value when text is a number (a decimal point or, from older files, a comma).
    static bool TryParseFloat(std::string_view text, float& value);
    /// A setting in stored form.
    static std::string FormatSetting(float value);

protected:
    /// A query's answer by its mode: the raw value, nothing when claimed, else the processed
    /// value; an answer that counts (true, non-zero) claims with the mode's claim bits.
    template <class T, class Raw, class Processed, class Counts>
    T Answer(int32_t mode, Raw&& raw, Processed&& processed, Counts&& counts) {
        const int32_t reading = QueryMode::Reading(mode);
        if (reading == QueryMode::kNormal && IsClaimed()) return T{};
        const T answer = reading == QueryMode::kRaw ? raw() : processed();
        if ((mode & QueryMode::kClaimMask) != 0 && counts(answer)) Claim(mode);
        return answer;
    }
    /// The own value when 0 or more, else the one of Settings.
    float Resolve(float own, float (IInputSettings::*inherited)() const) const;

    std::optional<std::vector<InputBinding>> defaultBindings_;
    std::optional<std::vector<InputBinding>> customBindings_;

private:
    void CheckIndex(int32_t index) const;

    std::optional<std::string> id_;
    float repeatDelay_ = -1.0f;
    float repeatInterval_ = -1.0f;
    int32_t claimFlags_ = 0;
    float repeatTimer_ = 0.0f;
};

} // namespace skarvel
