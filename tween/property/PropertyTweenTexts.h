/*
 * Gathers the message templates, option names and one pattern of property tweens as compile-time
 * constants, with no state or logic. Numbered braces mark argument positions, so a caller's
 * argument order must match the numbering of the text it formats. KeyPattern is a regular
 * expression, not a message: its colon is mandatory, so "tint:" matches with an empty key, while
 * "tint" and "a:b:c" do not match.
 */
#pragma once

namespace skarvel {

/// The fixed texts of property tweens.
struct PropertyTweenTexts {
    // {0} is the newcomer and {1} the current holder, here and in the next two texts; swapping the
    // arguments would blame the wrong accessor.
    static constexpr const char* GetterConflict = "Two explicit getters for one tween: {0} was offered while {1} holds the slot.";
    static constexpr const char* SetterConflict = "Two explicit setters for one tween: {0} was offered while {1} holds the slot.";
    static constexpr const char* MathConflict = "Two explicit value maths for one tween: {0} was offered while {1} holds the slot.";
    static constexpr const char* MissingDuration = "Tween of '{0}' on {1} has no duration.";
    static constexpr const char* ZeroDuration = "Tween of '{0}' on {1} has a duration of 0.";
    // Takes seven arguments and reports all three roles together, so one message shows which are
    // absent.
    static constexpr const char* MissingAccessor =
        "Tween of '{0}' ({1}) on {2} ({3}) lacks an accessor: getter {4}, setter {5}, value math {6}.";
    static constexpr const char* Resolved = "Tween of '{0}' on {1} uses getter {2}, setter {3}, value math {4}.";
    static constexpr const char* CheckFailed = "Accessor {0} is not ready: {1}";
    static constexpr const char* AccessorException = "An accessor threw: {0}";
    static constexpr const char* AccessorError = "Accessor {0} reported: {1}";
    static constexpr const char* InitTwice = "The tween is already initialised; reset it before initialising it again.";
    static constexpr const char* EmptySlot = "The tween has no accessor for this role.";
    static constexpr const char* CreateWithoutTarget = "Cannot tween '{0}' of a null target.";
    // {0} is the target here, not the property name as in the text above.
    static constexpr const char* CreateWithoutName = "Cannot tween {0} without a property name.";
    static constexpr const char* TargetDestroyed = "Tween of '{0}' stopped: its target {1} was destroyed.";
    // This text and the next two parallel Kill, Complete and Rewind in TweenStopMode.
    static constexpr const char* KilledByConflict = "Tween of '{0}' on {1} killed by a newer tween of the same property.";
    static constexpr const char* CompletedByConflict =
        "Tween of '{0}' on {1} completed by a newer tween of the same property.";
    static constexpr const char* RewoundByConflict = "Tween of '{0}' on {1} rewound by a newer tween of the same property.";
    static constexpr const char* WaitWithoutHost = "Cannot wait for the tween of '{0}' on {1}: it belongs to no host.";
    // A bare name without placeholders, paired with the failure text after it; four more such
    // pairs follow.
    static constexpr const char* RegisteredOption = "UseRegisteredAccessor";
    static constexpr const char* NotRegistered = "'{0}' is not registered for {1}.";
    static constexpr const char* SphericalOption = "UseSphericalMath";
    // Unlike its neighbours, the quoted name is {1} here, and the target {2}.
    static constexpr const char* NotSpherical = "No spherical math for {0}: '{1}' on {2}.";
    static constexpr const char* OperatorOption = "UseOperatorMath";
    // One text covers three operations, so it does not tell which is missing.
    static constexpr const char* NoOperators = "The value type of '{0}' on {1} lacks +, - or * float.";
    static constexpr const char* MaterialOption = "UseMaterialProperty";
    static constexpr const char* NotAMaterialProperty = "'{0}' on {1} is not a material shader property.";
    static constexpr const char* KinematicOption = "UseKinematicBody";
    static constexpr const char* NotKinematic = "'{0}' on {1} cannot be moved through a kinematic body.";
    static constexpr const char* TextForm = "{0} '{1}' on {2}: from {3} by {4}, {5}";
    /// "name:key", the key optional; the key names e.g. a shader property kind.
    static constexpr const char* KeyPattern = "^(?<name>[^:]+):(?<key>[^:]*)$";
};

} // namespace skarvel
