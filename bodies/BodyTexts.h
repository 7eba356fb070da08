#pragma once
// The bodies subsystem's fixed texts.

namespace skarvel::BodyTexts {

/// The key of the material request that sits at the bottom of every actor's stack.
inline constexpr const char* MaterialBaseKey = "Base";
/// A material id that neither the actor's set nor the scene's table holds; the id follows.
inline constexpr const char* MaterialMissingPrefix = "No physic material has the id ";
/// A material found for an actor without a collider to wear it.
inline constexpr const char* MaterialWithoutCollider = "The actor {0} has no collider for the physic material {1}.";

/// Put between a clip's name and the number of its clone state.
inline constexpr const char* CloneInfix = " #";
/// Keys of the play-argument table of the speed chooser and the stepped crossfade.
inline constexpr const char* PlaySpeedThresholds = "SpeedThresholds";
inline constexpr const char* PlayDistance = "Distance";
inline constexpr const char* PlayForwards = "Forwards";
inline constexpr const char* PlayStepScale = "StepScale";
/// The animation controller's messages.
inline constexpr const char* NoClipLibrary = "The scene has no animation clip library.";
inline constexpr const char* NotStarted = "The animation controller of {0} has not started.";
inline constexpr const char* NoAnimation = "The actor {0} has no Animation on a direct child.";
inline constexpr const char* UnknownSlot = "There is no animation slot {0}; a default slot is used.";
inline constexpr const char* ClipMissing = "No animation clip is named {0}.";
inline constexpr const char* FadeOutLongerThanClip = "The fade-out of {0} ({1} s) is longer than its clip ({2} s).";
inline constexpr const char* RandomChoiceGaveUp = "No enabled animation choice in {0} draws; the last draw plays.";
inline constexpr const char* NoSpeedThresholds = "The speed chooser was given no speed thresholds.";
inline constexpr const char* TooFewSpeedChoices = "The actor {0} passes more speed thresholds than it has choices.";

/// The surface name of ground that names none.
inline constexpr const char* DefaultSurface = "Default";

/// A game event id from content that the event tables do not know: the id.
inline constexpr const char* UnknownGameEvent = "No standard game event has the id {0}.";

} // namespace skarvel::BodyTexts
