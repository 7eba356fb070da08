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

} // namespace skarvel::ActionTexts
