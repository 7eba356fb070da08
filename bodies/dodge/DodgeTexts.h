#pragma once
// The dodge controllers' fixed texts.

#include <array>

#include "framework/tags/Tags.h"

namespace skarvel::DodgeTexts {

/// The tags of the default speed limits, in order: fast projectiles get the high cap.
inline constexpr std::array<const char*, 6> SpeedLimitTags = {Tags::Player, Tags::Creature, Tags::Ball,
                                                              Tags::Boulder, Tags::Crate, Tags::Heavy};
/// A reaction word whose handler offers no zones (word, actor).
inline constexpr const char* NotAReaction = "The handler of {0} on {1} is not a dodge reaction.";
/// A reaction word without a handler (word, actor).
inline constexpr const char* NoReactionHandler = "{1} has no handler for the dodge reaction {0}.";

} // namespace skarvel::DodgeTexts
