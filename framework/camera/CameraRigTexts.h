#pragma once
// The rig's fixed names: its five parameters and its seven tweenable properties
// (parameter 0 and the height property share one name).

namespace skarvel::CameraRigTexts {

inline constexpr const char* HeightOffset = "HeightOffset";
inline constexpr const char* LookAheadDistanceX = "LookAheadDistanceX";
inline constexpr const char* LookAheadDistanceY = "LookAheadDistanceY";
inline constexpr const char* LookAheadSpeedX = "LookAheadSpeedX";
inline constexpr const char* LookAheadSpeedY = "LookAheadSpeedY";

inline constexpr const char* WeightX = "WeightX";
inline constexpr const char* WeightY = "WeightY";
inline constexpr const char* WeightZ = "WeightZ";
inline constexpr const char* Stiffness = "Stiffness";
inline constexpr const char* LookAheadSpeed = "LookAheadSpeed";
inline constexpr const char* LookAheadDistance = "LookAheadDistance";

inline constexpr const char* UnknownParameter = "The camera rig has no parameter {0}.";
inline constexpr const char* NoRig = "No camera rig found.";

} // namespace skarvel::CameraRigTexts
