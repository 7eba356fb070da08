/*
 * Implements what controls have in common: bindings where the user's hide the defaults, settings
 * inherited from the library, claims and the stored text form. Default bindings are parsed from
 * their texts on first need, and the id, the stored text and the binding lookups build on them. A
 * claim starts in Claim, usually through a query, and PostUpdate then ages it once per update
 * until it ends.
 */
#include "input/controls/InputControl.h"

#include <algorithm>

#include "engine/console/Debug.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/lang/NumberParse.h"
#include "engine/time/Time.h"
#include "framework/helpers/FlagUtil.h"
#include "input/controls/QueryMode.h"

namespace skarvel {

namespace {
// A static empty list lets Bindings return a reference even when the control has neither custom
// nor default bindings.
const std::vector<InputBinding>& NoBindings() {
    static const std::vector<InputBinding> none;
    return none;
}

// ApplyStoredText splits on the same ':', so the separator has to change in both places or in
// neither.
std::string Join(const std::vector<InputBinding>& bindings) {
    std::string text;
    for (size_t i = 0; i < bindings.size(); ++i) text += (i ? ":" : "") + bindings[i].ToText();
    return text;
}
} // namespace

// The id is kept once made, so a later change of Name or Group does not alter it; set_Id replaces
// it.
const std::string& InputControl::Id() {
    if (!id_) id_ = CreateId();
    return *id_;
}

// Zero counts as an own value; only a negative one is inherited. The repeat fields start at -1, so
// Settings must be set before they are read, or this throws.
float InputControl::Resolve(float own, float (IInputSettings::*inherited)() const) const {
    if (own >= 0.0f) return own;
    if (!Settings) throw engine::NullReferenceError();
    return (Settings->*inherited)();
}

float InputControl::RepeatDelay() const { return Resolve(repeatDelay_, &IInputSettings::RepeatDelay); }
float InputControl::RepeatInterval() const { return Resolve(repeatInterval_, &IInputSettings::RepeatInterval); }

const std::vector<InputBinding>* InputControl::DefaultBindings() {
    // Parsing happens once: after that, changes to DefaultBindingTexts have no effect on the
    // parsed list.
    if (!defaultBindings_ && DefaultBindingTexts) {
        std::vector<InputBinding> parsed;
        for (const auto& text : *DefaultBindingTexts) parsed.push_back(InputBinding::Parse(text));
        defaultBindings_ = std::move(parsed);
    }
    return defaultBindings_ ? &*defaultBindings_ : nullptr;
}

// The reference points into the control's own storage. ResetBindings destroys the custom list, so
// do not hold the reference across it.
const std::vector<InputBinding>& InputControl::Bindings() {
    if (customBindings_) return *customBindings_;
    const auto* defaults = DefaultBindings();
    return defaults ? *defaults : NoBindings();
}

void InputControl::CheckIndex(int32_t index) const {
    if (index < 0 || index >= BindingCount()) throw engine::Exception(InputTexts::kBindingIndex + std::to_string(index));
}

const InputBinding& InputControl::GetBinding(int32_t index, bool useDefault) {
    CheckIndex(index);
    const auto i = static_cast<size_t>(index);
    if (useDefault || !customBindings_) {
        const auto* defaults = DefaultBindings();
        // A second check is needed because the default list can be shorter than BindingCount,
        // which is all that CheckIndex tests.
        if (!defaults || i >= defaults->size()) throw engine::Exception(InputTexts::kBindingIndex + std::to_string(index));
        return (*defaults)[i];
    }
    // SetBinding and ApplyStoredText size the custom list to BindingCount, so CheckIndex is enough
    // here.
    return (*customBindings_)[i];
}

void InputControl::SetBinding(int32_t index, const InputBinding& binding) {
    CheckIndex(index);
    if (!customBindings_) {
        const auto* defaults = DefaultBindings();
        customBindings_.emplace(static_cast<size_t>(BindingCount()));
        for (size_t i = 0; defaults && i < customBindings_->size() && i < defaults->size(); ++i)
            (*customBindings_)[i] = (*defaults)[i];
    }
    (*customBindings_)[static_cast<size_t>(index)] = binding;
}

void InputControl::SyncDefaultBindingTexts() {
    // The defaults are fetched first because they may still have to be parsed from the texts that
    // are overwritten below.
    const auto* defaults = DefaultBindings();
    const size_t count = defaults ? defaults->size() : 0;
    if (!DefaultBindingTexts || DefaultBindingTexts->size() != count) DefaultBindingTexts.emplace(count);
    for (size_t i = 0; i < count; ++i) (*DefaultBindingTexts)[i] = (*defaults)[i].ToText();
}

bool InputControl::IsActive() { return !IsClaimed() && GetState(0); }

bool InputControl::IsActive(int32_t mode) {
    if (QueryMode::Reading(mode) == QueryMode::kNormal && IsClaimed()) return false;
    return GetState(QueryMode::Reading(mode));
}

void InputControl::Claim(int32_t mode) {
    using namespace QueryMode;
    // A claim without a duration bit would have no defined end, so it gets the frame bit: kVisible
    // alone, 32, becomes 36, while kDown, 40, stays as it is.
    if ((mode & (kFrame | kUntilRelease)) == 0 && (mode & kRepeat) == 0) mode |= kFrame;
    // The delay starts only when a repeat claim is new. A query that gets through during a repeat
    // claims again, and restarting here would replace the shorter interval with the full delay.
    if (FlagUtil::HasAllFlags(mode, kRepeat) && !FlagUtil::HasAllFlags(claimFlags_, kRepeat)) repeatTimer_ = RepeatDelay();
    claimFlags_ = mode & kClaimMask;
}

void InputControl::PostUpdate() {
    using namespace QueryMode;
    if (claimFlags_ == 0) return;
    if (FlagUtil::HasAllFlags(claimFlags_, kFrame)) claimFlags_ = 0;
    // The state is read with claims ignored. In a normal reading the control's own claim would
    // look like a release and end the claim while the control is still held.
    if (!GetState(kIgnoreClaims)) {
        claimFlags_ = 0;
        return;
    }
    // Visibility lasts until this step: a kDown claim, 40, drops to 8, so other readers see the
    // press during the claiming frame and then nothing until release.
    claimFlags_ &= ~kVisible;
    if (FlagUtil::HasAllFlags(claimFlags_, kRepeat)) {
        // Unscaled time keeps repeats running while game time is slowed or frozen. With a delay of
        // 0.5 and frames of 0.25, the second step after the claim brings the timer to 0 and makes
        // the control visible again.
        repeatTimer_ -= engine::Time::unscaledDeltaTime();
        if (repeatTimer_ <= 0.0f) {
            claimFlags_ |= kVisible;
            repeatTimer_ = RepeatInterval();
        }
    }
}

std::optional<std::string> InputControl::GetBindingsText() const {
    if (!customBindings_) return std::nullopt;
    return Join(*customBindings_);
}

// For two bindings, "a:b:5" splits into three parts: the first two become the bindings and
// ParseSettings receives "5". An empty or absent binding part takes the default of its slot.
void InputControl::ApplyStoredText(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t colon = text.find(':', start);
        parts.emplace_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    const auto count = static_cast<size_t>(BindingCount());
    if (parts.size() < count)
        engine::Debug::LogWarning(std::string(InputTexts::kTooFewStoredParts) + Name + InputTexts::kTooFewStoredPartsEnd);
    std::vector<InputBinding> bindings(count);
    for (size_t i = 0; i < count; ++i)
        bindings[i] = i < parts.size() && !parts[i].empty() ? InputBinding::Parse(parts[i]) : GetBinding(static_cast<int32_t>(i), true);
    // Assigned only after the loop, so that if GetBinding throws for a slot without a default, the
    // earlier custom bindings remain.
    customBindings_ = std::move(bindings);
    ParseSettings(parts.size() > count ? std::span<const std::string>(parts).subspan(count) : std::span<const std::string>());
}

std::string InputControl::ToString() {
    std::string names;
    for (const auto& binding : Bindings()) names += (names.empty() ? "" : ", ") + binding.Name;
    const bool state = !IsClaimed() && GetState(0);
    return engine::Format("{0} {1}/{2} [{3}] state {4}, custom {5}, claimed {6}", TypeName(), Name, Group,
                          names.empty() ? std::string("no bindings") : names, state, HasCustomBindings(), IsClaimed());
}

std::string InputControl::CreateId() {
    const auto* defaults = DefaultBindings();
    if (!defaults) throw engine::InvalidOperationError(InputTexts::kMissingBinding);
    // Built from the defaults, not the custom bindings, so the key of the stored bindings stays
    // the same when the user rebinds.
    return Name + ":" + Group + ":" + Join(*defaults);
}

engine::Vector2 InputControl::SumVectors(std::span<const engine::Vector2> vectors) {
    engine::Vector2 sum;
    for (const auto& v : vectors) sum = sum + v;
    return sum;
}

engine::Vector3 InputControl::SumVectors(std::span<const engine::Vector3> vectors) {
    engine::Vector3 sum;
    for (const auto& v : vectors) sum = sum + v;
    return sum;
}

bool InputControl::TryParseFloat(std::string_view text, float& value) {
    // Older files wrote the decimal separator of the machine's culture.
    std::string invariant(text);
    // Only a single comma without a point is taken as the decimal separator: "0,5" becomes "0.5",
    // while "1.234,5" is left alone.
    if (invariant.find('.') == std::string::npos && std::count(invariant.begin(), invariant.end(), ',') == 1)
        std::replace(invariant.begin(), invariant.end(), ',', '.');
    // Parsed into a local so that value keeps its old content when the text is not a number.
    float parsed = 0.0f;
    if (!engine::TryParseSingle(invariant, parsed, engine::NumberStyles::Float)) return false;
    value = parsed;
    return true;
}

std::string InputControl::FormatSetting(float value) { return engine::Format("{0:R}", value); }

} // namespace skarvel
