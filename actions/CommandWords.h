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

// Turning. The turn action's word, which the player's input also sends while it turns on the spot.
inline constexpr const char* Turn = "turn";

/// A table word whose handler type is not registered, or is no command handler: the word, the type.
inline constexpr const char* TableTypeMissing = "The command word {0} names the handler type {1}, which is not registered.";
inline constexpr const char* TableTypeNoHandler = "The command word {0} names the type {1}, which is no command handler.";

// Attachment, pick-up, carry, throw, play-animation and break-apart. They turn their actor
// with the turn word above before acting.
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

} // namespace skarvel::CommandWords
