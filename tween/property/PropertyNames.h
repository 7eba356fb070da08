#pragma once
// The property names shared by every subsystem that tweens or stops tweens of
// the default engine properties: the engine's own member names.

namespace skarvel {

struct PropertyNames {
    /// Transform world rotation (Quaternion).
    static constexpr const char* Rotation = "rotation";
    /// Transform local rotation (Quaternion).
    static constexpr const char* LocalRotation = "localRotation";
    /// Transform world Euler angles (Vector3).
    static constexpr const char* EulerAngles = "eulerAngles";
    /// Transform local Euler angles (Vector3).
    static constexpr const char* LocalEulerAngles = "localEulerAngles";
    /// Transform local scale (Vector3).
    static constexpr const char* LocalScale = "localScale";
    /// Transform world position (Vector3).
    static constexpr const char* Position = "position";
    /// Transform local position (Vector3).
    static constexpr const char* LocalPosition = "localPosition";
    /// RectTransform anchored position (Vector2).
    static constexpr const char* AnchoredPosition = "anchoredPosition";
    /// ScrollRect vertical scroll position (float).
    static constexpr const char* VerticalNormalizedPosition = "verticalNormalizedPosition";
    /// ScrollRect horizontal scroll position (float).
    static constexpr const char* HorizontalNormalizedPosition = "horizontalNormalizedPosition";
    /// Graphic and Material colour (Color); the target type tells them apart.
    static constexpr const char* Color = "color";
    /// AnimationState weight (float).
    static constexpr const char* Weight = "weight";
    /// CanvasGroup alpha (float).
    static constexpr const char* Alpha = "alpha";

    /// A Vector3 property whose name begins with this (any letter case) interpolates along an arc.
    static constexpr const char* SphericalPrefix = "slerp";
};

} // namespace skarvel
