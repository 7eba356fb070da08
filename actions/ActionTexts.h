#pragma once
// The actions subsystem's fixed texts.

namespace skarvel::ActionTexts {

/// Child-object names of the body parts, by part id 0 to 10; the demo prefabs use them.
inline constexpr const char* PartPelvis = "Pelvis";
inline constexpr const char* PartTorso = "Torso";
inline constexpr const char* PartHead = "Head";
inline constexpr const char* PartArms = "Arms";
inline constexpr const char* PartHandLeft = "HandLeft";
inline constexpr const char* PartHandRight = "HandRight";
inline constexpr const char* PartFootLeft = "FootLeft";
inline constexpr const char* PartFootRight = "FootRight";
inline constexpr const char* PartTail = "Tail";
inline constexpr const char* PartMouth = "Mouth";
inline constexpr const char* PartCarry = "Carry";
/// A part the actor's hierarchy lacks: the part, its id, the actor's object name.
inline constexpr const char* PartMissing = "The body part {0} ({1}) of {2} was not found.";
/// An id the part table has no name for.
inline constexpr const char* PartIdUnknown = "There is no body part with the id {0}.";

/// A joint key already in use: the key, the actor's object name.
inline constexpr const char* JointKeyInUse = "The joint {0} of {1} exists already.";
/// A joint key nobody added: the key, the actor's object name.
inline constexpr const char* JointKeyUnknown = "{1} has no joint {0} to connect.";
/// A stored joint of another type: the key, its type, the type asked for.
inline constexpr const char* JointWrongType = "The joint {0} is a {1}, not a {2}.";

// Attachment slots; each names the slot.
inline constexpr const char* SlotUnknown = "There is no attachment slot {0}; slot 1 is used.";
inline constexpr const char* SlotHoldsOther = "The attachment slot {0} holds another object.";
inline constexpr const char* SlotWithoutPart = "The attachment slot {0} has no body part.";
inline constexpr const char* SlotBroken = "The attachment slot {0} holds an object that is gone.";
inline constexpr const char* SlotNotAttached = "The attachment slot {0} has nothing attached.";
inline constexpr const char* SlotEmpty = "The attachment slot {0} is empty.";
/// An object without a physics object: carried as a stripped copy. The object's name.
inline constexpr const char* AttachWithoutPhysicsObject = "{0} has no physics object; a stripped copy of it is carried.";
/// A position that is not a number, by where it was read: the object's name.
inline constexpr const char* NaNReleaseObject = "The released object {0} has no valid position.";
inline constexpr const char* NaNReleaseProxy = "The carried copy of {0} has no valid position.";
inline constexpr const char* NaNReleasePose = "{0} has no valid position after taking the carried pose.";
inline constexpr const char* NaNReleaseUnparented = "{0} has no valid position after leaving its parent.";
inline constexpr const char* NaNDetach = "{0} has no valid position while it is taken off the body.";
/// A throw whose hold position is not a number.
inline constexpr const char* ThrowHoldPositionNaN = "The throw's hold position is not a number; the object stays where it is.";
/// The carry's side differs from the facing at the throw: side, facing.
inline constexpr const char* CarrySideMismatch = "The carry side {0} differs from the facing {1}; the throw follows the facing.";
/// A break trigger whose event id names no standard game event: the id.
inline constexpr const char* BreakEventUnknown = "There is no game event {0} to break on; the trigger is off.";

} // namespace skarvel::ActionTexts
