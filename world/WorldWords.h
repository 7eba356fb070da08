#pragma once
// The texts that world/'s level components and hazards share: the tags that give a
// body its role there, and the tags, messages and names of the components. A role
// tested by several hazards is one constant, so they cannot drift apart.

#include "framework/tags/Tags.h"

namespace skarvel::WorldWords {

// Tag roles of the hazards.
inline constexpr const char* PlayerTag = Tags::Player;
inline constexpr const char* CreatureTag = Tags::Creature;
/// Bodies a hazard lets through without a hit.
inline constexpr const char* PassThroughTag = "PassThrough";
/// Bodies whose contacts never count as ground.
inline constexpr const char* GroundExemptTag = "GroundExempt";
/// Bodies whose every collider counts on its own.
inline constexpr const char* MultiContactTag = "MultiContact";
inline constexpr const char* SquashTag = "Squash";
/// Bodies that, once held or stuck, never come loose.
inline constexpr const char* HoldFastTag = "HoldFast";
/// Chain links and ropes: never pushed, never held.
inline constexpr const char* LinkTag = Tags::Chain;
inline constexpr const char* StickSurfaceTag = "StickSurface";
inline constexpr const char* DeepStickTag = "DeepStick";
inline constexpr const char* NoStickTag = "NoStick";
inline constexpr const char* NoStickFloorTag = "NoStickFloor";
inline constexpr const char* LightPushTag = "LightPush";
inline constexpr const char* LandingHitTag = "LandingHit";
inline constexpr const char* MessageIgnoreTag = "MessageIgnore";
inline constexpr const char* DeflectTag = "Deflect";
inline constexpr const char* IgnoreTag = "HazardIgnore";
/// The rig's second and fourth catch tags.
inline constexpr const char* HeavyCatchTag = Tags::Heavy;
inline constexpr const char* PropCatchTag = Tags::Movable;

// Level triggers.
/// The bodies a trigger volume, a tagged activator and a spawn trigger count by default.
inline constexpr const char* TriggerTag = Tags::Player;
/// The tag an event activator's sender or contact carries by default.
inline constexpr const char* ActivatorTag = Tags::Player;
/// The engine message an activator broadcasts through its target's subtree.
inline constexpr const char* LevelEventMessage = "OnLevelEvent";
inline constexpr const char* AllGoneNoItems = "An all-gone activator has no items to watch.";
inline constexpr const char* AllGoneNoReward = "An all-gone activator has no reward to show.";
inline constexpr const char* AllGoneNoGuard = "An all-gone activator has no guard.";
/// {0} the spawned object, {1} the trigger's object.
inline constexpr const char* SpawnWithoutActor = "{0}, spawned by {1}, has no actor to run the command on.";

// Watchers.
/// {0} the actor, {1} its state (or the missing-state text), {2} the state switched to.
inline constexpr const char* ZoneSwitch = "{0} switches from {1} to {2} in a state zone.";
inline constexpr const char* NoState = "no state";

// Jointed rig.
inline constexpr const char* RigHolderName = "RigHolder";
inline constexpr const char* RigPassThroughSound = "RigPassThroughCatch";
inline constexpr const char* RigCatchSound = "RigCatch";

// Spears and sticky bodies.
inline constexpr const char* SpearLaunchSound = "SpearLaunch";
inline constexpr const char* SpearImpactSound = "SpearImpact";
inline constexpr const char* StickSound = "Stick";

// Weakening chain and crush hazard.
/// The chain's break at its fixed end, without and with the hit effect, by message name.
inline constexpr const char* ChainBreakMessage = "BreakChain";
inline constexpr const char* ChainHitBreakMessage = "BreakChainWithHitEffect";
/// A link's break at itself, by message name.
inline constexpr const char* LinkBreakMessage = "BreakLink";
inline constexpr const char* LinkWithoutChain = "A chain link has no weakening chain above it.";
/// The crush hazard's release routine, by message name, and the sound it plays.
inline constexpr const char* CrushReleaseMessage = "Release";
inline constexpr const char* CrushReleaseSound = "CrushRelease";
inline constexpr const char* CrushWithoutBody = "A crush hazard needs a body of its own.";

// Squisher.
/// The sibling object the squisher squashes, found by name under its parent.
inline constexpr const char* SquishVisualName = "SquishVisual";
/// The surface a player on a squisher stands on.
inline constexpr const char* SquishSurface = "Squishy";
/// Run by a multi-contact body that drops into a squisher.
inline constexpr const char* SquishEntryCommand = "squished";
/// Published on the player's bus when a squisher launches it.
inline constexpr const char* SquishLaunchEvent = "SquishLaunched";
/// Engine messages broadcast through the visual's child.
inline constexpr const char* SquishLaunchMessage = "OnSquishLaunch";
inline constexpr const char* SquishPokeMessage = "OnSquishPoke";
inline constexpr const char* SquishEntrySound = "SquishIn";
inline constexpr const char* SquishLaunchSound = "SquishOut";
/// {0} the collider.
inline constexpr const char* SquishNoProfile = "No squish profile matches {0}.";
/// Logged with the squisher as context.
inline constexpr const char* SquishNoVisual = "A squisher finds no visual beside it.";

// Absorb zone.
/// {0} the container's name.
inline constexpr const char* AbsorbNoZone = "The absorbing container {0} has no zone.";

} // namespace skarvel::WorldWords
