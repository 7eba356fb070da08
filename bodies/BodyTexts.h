#pragma once
// The bodies subsystem's fixed texts.

#include "actions/CommandWords.h"
#include "framework/tags/Tags.h"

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

/// Locomotion: the tag of walkable ground (also the default surface the airborne
/// controller falls back to), the actor-local bump event, and the configuration error of
/// a component whose actor lacks what it needs (component, actor, the missing piece).
inline constexpr const char* GroundTag = Tags::Ground;
inline constexpr const char* BumpEvent = "Bump";
inline constexpr const char* MissingRequirement = "The {0} of {1} needs {2} and does nothing.";
/// The airborne controller's clips; the airborne clip name is also its material key.
inline constexpr const char* AirborneClip = "airborne";
inline constexpr const char* CarryingAirborneClip = "airborne_carry";
inline constexpr const char* LandingClip = "land";
inline constexpr const char* AirborneMaterialKey = AirborneClip;
/// Published on the global bus every frame of a long fall, and the landing sound.
inline constexpr const char* FallEvent = "ActorFalling";
inline constexpr const char* LandingSound = "land";

/// The walk animator's default clips, the tag of its push probe, and its footstep sound
/// with the fixed last suffix (after the speed band and the surface).
inline constexpr const char* IdleClip = "idle";
inline constexpr const char* WalkClip = "walk";
inline constexpr const char* CarryClipA = "carry_front";
inline constexpr const char* CarryClipB = "carry_back";
inline constexpr const char* PushRayTag = "PushProbe";
inline constexpr const char* FootstepSound = "footstep";
inline constexpr const char* FootstepSuffix = "Foot";

/// The animator float that carries the body's speed.
inline constexpr const char* SpeedParameter = "Speed";

/// The tween property of a body's linear drag.
inline constexpr const char* DragProperty = "drag";

/// Positions in the standard lock table: 1 tumble, 2 settle, 3 and 4 the two activity keys
/// (either held stops the look controller), 5 tracking, 6 look direction, 7 layer.
inline constexpr int TumbleLock = 1;
inline constexpr int SettleLock = 2;
inline constexpr int ActivityLockA = 3;
inline constexpr int ActivityLockB = 4;
inline constexpr int TrackingLock = 5;
inline constexpr int DirectionLock = 6;
inline constexpr int LayerLock = 7;
/// The look controller's tweened weight and its warnings.
inline constexpr const char* WeightProperty = "Weight";
inline constexpr const char* RampFadeLongerThanTotal = "A look ramp fades for longer than it lasts.";
inline constexpr const char* NoEyeModeDrawn = "No eye mode allowed by the mask was drawn; the eyes rest.";
/// A game event id from content that the event tables do not know: the id.
inline constexpr const char* UnknownGameEvent = "No standard game event has the id {0}.";

/// The replace action's default word, its fallback sound, the message the new object hears
/// (with the actor's velocity) and the warning when it lets go of what the actor held.
inline constexpr const char* ReplaceWord = "replace";
inline constexpr const char* ReplaceFallbackSound = "replace";
inline constexpr const char* ReplacedMessage = "OnReplacedActor";
inline constexpr const char* ReplaceReleasesHeld = "{0} is replaced while holding something; it lets go.";

/// The balance controller: the owner of its settle lock, the name of the node whose child
/// part marks a mirrored body (its swing leans the other way), the command run once the body
/// is back up, its two tweened floats, and the swing it leans with (the attack's own word).
inline constexpr const char* SettleOwner = "Balance";
inline constexpr const char* FlipNodeName = "Flip";
inline constexpr const char* StandUpCommand = "standup";
inline constexpr const char* LeanOffsetProperty = "LeanOffset";
inline constexpr const char* CurlProperty = "Curl";
inline constexpr const char* SwingCommand = CommandWords::Attack;

} // namespace skarvel::BodyTexts
