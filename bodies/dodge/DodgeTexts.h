#pragma once
// The dodge controllers' fixed texts.

#include <array>

#include "framework/tags/Tags.h"

namespace skarvel::DodgeTexts {

/// The tags of the default speed limits, in order: fast projectiles get the high cap.
inline constexpr std::array<const char*, 6> SpeedLimitTags = {Tags::Player, Tags::Creature, Tags::Ball,
                                                              Tags::Boulder, Tags::Crate, Tags::Heavy};
/// A reaction word whose handler offers no zones (component, word, actor).
inline constexpr const char* NotAReaction = "{0}: the handler of {1} on {2} is not a dodge reaction.";
/// A reaction word without a handler (component, word, actor).
inline constexpr const char* NoReactionHandler = "{0}: {2} has no handler for the reaction {1}.";

} // namespace skarvel::DodgeTexts
