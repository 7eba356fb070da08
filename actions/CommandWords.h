#pragma once
// The command words of the word table and the literals their handlers read. A text
// that two roles share is one constant here, so the roles cannot drift apart.

#include <array>

#include "framework/tags/Tags.h"

namespace skarvel::CommandWords {

// Gates.
inline constexpr const char* Chance = "chance";
/// The ground check's two words: the first one means grounded.
inline constexpr const char* Grounded = "grounded";
inline constexpr const char* Airborne = "airborne";
inline constexpr const char* TargetSide = "targetside";
inline constexpr const char* Tagged = "tagged";
inline constexpr const char* Speed = "speed";
/// The speed check's marks before the number: at most, at least.
inline constexpr char SpeedAtMostMark = '<';
inline constexpr char SpeedAtLeastMark = '>';
inline constexpr const char* Surface = "surface";
/// The surface check's marks after a surface name: this one or higher, this one or lower.
inline constexpr char SurfaceAtLeastMark = '+';
inline constexpr char SurfaceAtMostMark = '-';

/// The names of the target directions in commands, in the order of their values.
inline constexpr const char* DirectionFront = "Front";
inline constexpr const char* DirectionAbove = "Above";
inline constexpr const char* DirectionBehind = "Behind";
inline constexpr const char* DirectionBelow = "Below";

// Waits. The holding wait takes over its source action's channels.
inline constexpr const char* Wait = "wait";
inline constexpr const char* Stall = "stall";
/// Between the two ends of a duration range. It is the subtract mark too, and ranges are
/// split at this very character, so it stays '-'.
inline constexpr char RangeMark = '-';
inline constexpr char SubtractMark = RangeMark;
inline constexpr char AddMark = '+';
/// A holding wait whose source is no command handler: the source.
inline constexpr const char* StallWithoutHandler = "The command {0} cannot hold the channels of {1}, which is no command handler.";
/// A speed check on an actor without a body: the actor.
inline constexpr const char* SpeedWithoutBody = "The actor {0} has no rigidbody whose speed could be checked.";
/// A request of another kind handed to a handler: the handler, the kind it wants, the kind given.
inline constexpr const char* ForeignRequest = "{0} executes requests of kind {1}, not {2}.";

// Locks: the three mode names are words of their own, so "free:key" works; the general
// word takes the mode name first ("lock:locked:key").
inline constexpr const char* LockModeFree = "free";
inline constexpr const char* LockModeLocked = "locked";
inline constexpr const char* LockModeRelease = "release";
inline constexpr const char* Lock = "lock";

// Effects.
inline constexpr const char* SetState = "state";
inline constexpr const char* Haptic = "haptic";
inline constexpr const char* SendCode = "sendcode";
inline constexpr const char* Health = "health";
/// The health-flags word and its two whole-text shortcuts (response bits 0x10000 and 0x20000).
inline constexpr const char* HitFlags = "hitflags";
inline constexpr const char* RespondFirst = "respond1";
inline constexpr const char* RespondSecond = "respond2";
/// The slot command's words, by mode: beginning with the throw word, with the forget word, with neither.
inline constexpr const char* SlotThrow = "throwslot";
inline constexpr const char* SlotForget = "forgetslot";
inline constexpr const char* SlotTake = "slot";
inline constexpr const char* AtTarget = "attarget";
/// The throw word: prefix of the slot command's throw mode.
inline constexpr const char* Throw = "throw";
/// The forget word: prefix of the slot command's forget mode.
inline constexpr const char* Forget = "forget";
/// What the slot command runs, with the slot's name appended or alone: P0 in the take mode,
/// P1 in the throw and forget modes. P0 is also the pick-up's fallback sound and the carry's
/// first sound prefix; P1 the throw's fallback sound.
inline constexpr const char* SlotBaseTake = "Take";
inline constexpr const char* SlotBaseThrow = "Toss";
/// The attachment slots' member names, slots 1 to 6.
inline constexpr const char* SlotOne = "One";
inline constexpr const char* SlotTwo = "Two";
inline constexpr const char* SlotThree = "Three";
inline constexpr const char* SlotFour = "Four";
inline constexpr const char* SlotFive = "Five";
inline constexpr const char* SlotSix = "Six";
/// The set-state command's second form, "state:<lock word>:<state>", keeps the state for good.
inline constexpr const char* SetStateLock = "keep";
/// The result flags' member names, as the health-flags command reads them (letter case counts).
inline constexpr const char* FlagDamaged = "Damaged";
inline constexpr const char* FlagHealed = "Healed";
inline constexpr const char* FlagDefeated = "Defeated";
inline constexpr const char* FlagResponseA = "ResponseA";
inline constexpr const char* FlagResponseB = "ResponseB";

/// A haptic strength outside 1 to 3: the value given, the value used.
inline constexpr const char* HapticStrengthClamped = "The haptic strength {0} is outside 1 to 3; {1} is used.";
/// A message-code text that is no interaction code: the text, the parser's message.
inline constexpr const char* CodeUnknown = "{0} is no interaction code: {1}";
/// A health-flags text that names no result flags: the text, the parser's message.
inline constexpr const char* FlagsUnknown = "{0} names no result flags: {1}";
/// A slot command naming no attachment slot: the text.
inline constexpr const char* SlotUnknown = "{0} is no attachment slot.";
/// A slot command whose actor answers neither word: the composed word, the base word.
inline constexpr const char* SlotCommandMissing = "The actor answers neither {0} nor {1}.";

// The hit path.
/// The loss sound; the message router's host object bears the same name.
inline constexpr const char* LossSound = "Impact";
inline constexpr const char* GainSound = "Heal";
/// The key of the hit event on the actor's bus; not in the actor-event table.
inline constexpr const char* HitEvent = "HitResponse.Hit";
/// An actor with one of these tags shows the scene's hit effect when it loses health.
inline constexpr std::array<const char*, 5> EffectTags = {Tags::Creature, Tags::Walker, Tags::Flyer, Tags::Swimmer,
                                                         Tags::Crawler};
/// The blinking renderers are the descendants whose name matches this, ignoring case.
inline constexpr const char* BlinkRendererPattern = "eye";

// Turning, joints and the world's glue commands.
/// The turn word: the turn action's name, the command other actions issue before they act, the player's
/// default turn command and the pick-up's approach.
inline constexpr const char* Turn = "turn";
/// The joint words: connect (adding the joint when needed), destroy, and the gate that passes while it exists.
inline constexpr const char* Joint = "joint";
inline constexpr const char* JointDisconnect = "unjoint";
inline constexpr const char* JointCheck = "hasjoint";
/// Publishes an event on the actor's own bus: "publish:<event>".
inline constexpr const char* PublishEvent = "publish";
/// Ignores collisions with the object passed: "nocollide" for good, "nocollide:<seconds>" for a time.
inline constexpr const char* IgnoreCollision = "nocollide";
/// The timed animation with a sound: its default name, clip and fallback sound.
inline constexpr const char* AnimatedSoundName = "perform";
inline constexpr const char* AnimatedSoundClip = "Perform";
inline constexpr const char* AnimatedSoundFallback = "perform";

// Attacks, relays, small actions and probes.
/// The attack's word, also the first of its five default clips.
inline constexpr const char* Attack = "attack";
inline constexpr const char* AttackClipB = "attack2";
inline constexpr const char* AttackClipC = "attack3";
inline constexpr const char* AttackClipD = "attack4";
inline constexpr const char* AttackClipE = "attack5";
/// The fallback sound prefix of the attack, the melee hit and the push.
inline constexpr const char* FallbackSound = "creature";
/// Attack sound suffixes: a solid hit (followed by a surface id), a touch only, a miss.
inline constexpr const char* HitSuffix = "_hit";
inline constexpr const char* SecondHitSuffix = "_touch";
inline constexpr const char* MissSuffix = "_miss";
/// The combo window's argument words.
inline constexpr const char* ComboArm = "arm";
inline constexpr const char* ComboDisarm = "disarm";
/// An argument the combo window does not know: the action's word, the argument.
inline constexpr const char* ComboArgumentUnknown = "The combo window {0} has no argument {1}.";
/// The hold-pose action's word and clip.
inline constexpr const char* HoldPose = "holdpose";
inline constexpr const char* HoldPoseClip = "hold";
/// The play-sound action's word and the wander trigger's command.
inline constexpr const char* PlaySoundAction = "playsound";
inline constexpr const char* Wander = "wander";
/// The melee hit's word (also its clip) and the message its target receives; the push's word.
inline constexpr const char* MeleeHit = "melee";
inline constexpr const char* MeleeHitMessage = "OnMeleeHit";
inline constexpr const char* Push = "push";

/// A table word whose handler type is not registered, or is no command handler: the word, the type.
inline constexpr const char* TableTypeMissing = "The command word {0} names the handler type {1}, which is not registered.";
inline constexpr const char* TableTypeNoHandler = "The command word {0} names the type {1}, which is no command handler.";

// Sensing: the notice handler's two words and its kind words, the sound, log and break
// words, the break message and the log format (message, source), and the layer that
// sensing never sees.
inline constexpr const char* Notice = "notice";
inline constexpr const char* Unnotice = "unnotice";
inline constexpr const char* NoticeKindSecondary = "secondary";
inline constexpr const char* NoticeKindTarget = "target";
inline constexpr const char* PlaySound = "sound";
inline constexpr const char* LogMessage = "log";
inline constexpr const char* Break = "break";
inline constexpr const char* BreakMessage = "Break requested by a command.";
inline constexpr const char* LogFormat = "{0} (from {1})";
inline constexpr const char* SensingIgnoredLayer = "Debris";

// Attachment, pick-up, carry, throw, play-animation and break-apart.
/// The pick-up and carry action's word.
inline constexpr const char* PickUp = "pickup";
inline constexpr const char* Carry = "carry";
inline constexpr const char* PlayAnimation = "play";
/// The hidden parent of objects whose copy is carried, under the scene root.
inline constexpr const char* AttachmentHolder = "AttachmentHolder";
/// The child of a carried object that comes to rest at the hand.
inline constexpr const char* AttachmentAnchor = "Anchor";
/// Sent to an object as it is picked up (pick-up and carry), released, thrown, and released
/// by a hit response; each with the actor's object.
inline constexpr const char* PickedUpMessage = "OnPickedUp";
inline constexpr const char* ReleasedMessage = "OnReleased";
inline constexpr const char* ThrownMessage = "OnThrown";
inline constexpr const char* SlotReleasedMessage = "OnSlotReleased";
/// The carry's second sound prefix, played as it throws (its first is SlotBaseTake).
inline constexpr const char* CarryThrowSoundPrefix = "Release";
/// Lock keys (standard positions): the carry's two, and the play action's A, B (= the carry's
/// first, the turner's third) and C.
inline constexpr int CarryLockFirst = 3;
inline constexpr int CarryLockSecond = 4;
inline constexpr int PlayLockA = 1;
inline constexpr int PlayLockB = CarryLockFirst;
inline constexpr int PlayLockC = 5;
/// Sent to each broken object, and the break's sound.
inline constexpr const char* BreakFirstMessage = "OnBreak";
inline constexpr const char* BreakSecondMessage = "OnBreakLoose";
inline constexpr const char* BreakArgumentMessage = "OnBreakMessage";
inline constexpr const char* BreakSound = "break";

// Movement: shooting, launch, dash and propel, reposition, steering, leaps and the utility actions.
/// The shoot word and its three default clips (three of the attack's five).
inline constexpr const char* Shoot = "shoot";
inline constexpr const char* ShootClipA = Attack;
inline constexpr const char* ShootClipB = AttackClipB;
inline constexpr const char* ShootClipC = AttackClipC;
/// Appended to the action's sound name for the sound that plays while a shot charges.
inline constexpr const char* ChargeSuffix = "_charge";
/// Sent to each projectile as it leaves, with the shooter's object.
inline constexpr const char* ShooterMessage = "OnShot";
/// The launch word, also its clip name; the message sent to the launched object; its fallback sound.
inline constexpr const char* Launch = "launch";
inline constexpr const char* LaunchMessage = "OnLaunched";
inline constexpr const char* LaunchSound = "launch";
/// The word the dash and the propel push share, the dash's fallback sound and the warning
/// for a negative dash force (the action's name).
inline constexpr const char* Dash = "dash";
inline constexpr const char* DashSound = "dash";
inline constexpr const char* DashNegativeForce = "The dash {0} has a negative force and pushes backwards.";
/// The reposition's sound suffixes as it vanishes and appears, and its error for a point
/// without tagged ground below (the point's x).
inline constexpr const char* VanishSuffix = "_vanish";
inline constexpr const char* AppearSuffix = "_appear";
inline constexpr const char* RepositionNoGround = "No ground to reposition onto below x = {0}.";
/// The steer's fallback sound and its error for a body source without a target (the action).
inline constexpr const char* SteerSound = "steer";
inline constexpr const char* SteerMissingTarget = "{0} steers the target's body but was given no target.";
/// The jump word and the leap's fallback sound.
inline constexpr const char* Jump = "jump";
inline constexpr const char* LeapSound = "leap";
/// The ballistic jump's refusals (the action, the value, the limit or range) and its missing landing.
inline constexpr const char* JumpTooFar = "{0}: the target lies {1} across, beyond {2}.";
inline constexpr const char* JumpTooHigh = "{0}: the target lies {1} up, above {2}.";
inline constexpr const char* JumpSpeedOutOfRange = "{0}: the jump needs speed {1}, outside {2} to {3}.";
inline constexpr const char* JumpNoLanding = "{0}: no landing surface under the target's edge; its probe's end is used.";
/// The layer whose objects block a chase only when they carry the leap's sound name as a tag.
inline constexpr int ObstacleLayer = 16;
/// Sent to an actor spawned by an argument source, with the source; the joint key used when none is given.
inline constexpr const char* SpawnMessage = "OnSpawned";
inline constexpr const char* DefaultJointKey = "joint";

} // namespace skarvel::CommandWords
