#pragma once
// The audio subsystem's fixed texts.

namespace skarvel::AudioTexts {

/// The group a sound follows unless its settings name another.
inline constexpr const char* DefaultGroup = "Effects";
/// A pick whose every draw was refused.
inline constexpr const char* PickerGaveUp = "No clip accepted in {0} draws; the last draw plays.";

} // namespace skarvel::AudioTexts
