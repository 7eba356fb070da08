#pragma once
// The fixed texts of the input library: source names, binding markers and name
// formats, the default names, and the error messages.

namespace skarvel::InputTexts {

/// Source names (the Kind of their bindings).
inline constexpr const char* kEngineSource = "Engine";
inline constexpr const char* kVirtualSource = "Virtual";

/// The middle field of a binding's text: digital, or axis followed by - or + for its half.
inline constexpr const char* kDigitalMarker = "key";
inline constexpr const char* kAxisMarker = "axis";
/// The binding name every source reads as 0.
inline constexpr const char* kEmptyName = "none";
/// The kind and name of the binding that stands for no binding at all.
inline constexpr const char* kNoBindingKind = "None";
inline constexpr const char* kNoBindingName = "none";

/// The library name that may become the singleton, and the group of controls without one.
inline constexpr const char* kDefaultLibraryName = "InputLibrary";
inline constexpr const char* kDefaultGroup = "Default";

/// Engine names of joystick buttons and axes and of mouse buttons ({0}, {1}: numbers).
inline constexpr const char* kAnyJoystickButton = "joystick button {0}";
inline constexpr const char* kJoystickButton = "joystick {0} button {1}";
inline constexpr const char* kAnyJoystickAxis = "joystick axis {0}";
inline constexpr const char* kJoystickAxis = "joystick {0} axis {1}";
inline constexpr const char* kMouseButton = "mouse {0}";
inline constexpr const char* kJoystickPrefix = "joystick";
inline constexpr const char* kMousePrefix = "mouse";
/// ForJoystick: the start of a joystick name and the text after its number.
inline constexpr const char* kJoystickNameStart = "joystick ";
inline constexpr const char* kJoystickSeparator = " ";
/// The three further engine axes offered while listening.
inline constexpr const char* kExtraAxis1 = "mouse x";
inline constexpr const char* kExtraAxis2 = "mouse y";
inline constexpr const char* kExtraAxis3 = "mouse wheel";
/// The project axis of an axis binding is its name followed by this.
inline constexpr const char* kAxisSuffix = " raw";
/// Key codes whose names start with this are not offered while listening.
inline constexpr const char* kExcludedPrefix = "mouse";

/// Display texts of bindings: kind and name, and for an axis its direction.
inline constexpr const char* kDigitalDisplay = "{0} {1}";
inline constexpr const char* kAxisDisplay = "{0} axis {1} ({2})";

/// The device layer's controls: the move axis, its two halves (only inside controller
/// profiles) and the names of the control-name table by id.
inline constexpr const char* kMoveAxis = "Move";
inline constexpr const char* kMoveNegative = "MoveLeft";   // id 1
inline constexpr const char* kMovePositive = "MoveRight";  // id 2
inline constexpr const char* kJump = "Jump";               // id 4
inline constexpr const char* kAction = "Action";           // id 5
inline constexpr const char* kGrab = "Grab";               // id 6
inline constexpr const char* kBack = "Back";               // id 7
inline constexpr const char* kConfirm = "Confirm";         // id 8
inline constexpr const char* kUp = "Up";                   // id 9
inline constexpr const char* kDown = "Down";               // id 10
inline constexpr const char* kLeft = "Left";               // id 11
inline constexpr const char* kRight = "Right";             // id 12
inline constexpr const char* kTap = "Tap";                 // id 13
/// The groups of the keyboard, controller and touch forms of a control.
inline constexpr const char* kKeyboardGroup = "Keyboard";
inline constexpr const char* kControllerGroup = "Controller";
inline constexpr const char* kTouchGroup = "Touch";
/// Ids of a profile's controls: the move axis's prefix, then what makes a repeated name unique.
inline constexpr const char* kProfileAxisIdPrefix = "ControllerMove";
inline constexpr const char* kBindingSuffixes[] = {".2", ".3", ".4", ".5"};
inline constexpr const char* kBindingCounterPrefix = ".";

/// Stored bindings: a library's section ({0}: name, {1}: section number), the separators
/// between section and control id of a leaf and of a group, the preference prefix, the
/// index's suffix and its one-character separator.
inline constexpr const char* kSectionFormat = "{0}.{1}";
inline constexpr const char* kLeafKeySeparator = "/";
inline constexpr const char* kGroupKeySeparator = "#";
inline constexpr const char* kStoreKeyPrefix = "Input.";
inline constexpr const char* kStoreIndexSuffix = "/index";
inline constexpr char kStoreIndexSeparator = ';';
/// The file store's separator between key and value (no binding name holds a tab), and its messages.
inline constexpr char kFileStoreSeparator = '\t';
inline constexpr const char* kFileStoreDeleteFailed = "Could not delete the bindings file: ";
inline constexpr const char* kFileStoreBadLine = "Skipped a line of the bindings file: ";
inline constexpr const char* kFileStoreReadFailed = "Could not read the bindings file: ";
inline constexpr const char* kFileStoreWriteFailed = "Could not write the bindings file: ";
/// A stored entry that does not read back ({0}: its key, {1}: the error).
inline constexpr const char* kBadStoredEntry = "Skipped the stored bindings under '{0}': {1}";

/// Error texts.
inline constexpr const char* kBadBindingText = "A binding text needs three fields: ";
inline constexpr const char* kJoystickRange = "Joystick numbers are 0 (any) to 11.";
inline constexpr const char* kJoystickButtonRange = "Joystick buttons are 0 to 19.";
inline constexpr const char* kJoystickAxisRange = "Joystick axes are 1 to 10.";
inline constexpr const char* kMouseButtonRange = "Mouse buttons are 0 to 6.";
inline constexpr const char* kNotEngineBinding = "Only engine bindings belong to a joystick.";
inline constexpr const char* kNotJoystickName = "Not a joystick button or axis: ";
inline constexpr const char* kDuplicateSource = "An input source is already registered under the name ";
inline constexpr const char* kUnknownSourceKind = "No input source is registered for bindings of kind {0}.";
inline constexpr const char* kDuplicateId = "A control is already registered under the id ";
inline constexpr const char* kBindingIndex = "No binding slot ";
inline constexpr const char* kChildIndex = "Child index {0} is outside the group of {1}.";
inline constexpr const char* kNotAGroup = "The control under this name is not a group.";
inline constexpr const char* kMissingBinding = "The control has no binding to update.";
inline constexpr const char* kTooFewStoredParts = "Stored bindings of ";
inline constexpr const char* kTooFewStoredPartsEnd = " have fewer parts than the control has bindings.";
inline constexpr const char* kNotOnWhitelist = "Profile skipped for joystick '{0}': the system '{1}' is on none of its listed systems.";
inline constexpr const char* kOnBlacklist = "Profile skipped for joystick '{0}': the system '{1}' is excluded.";
inline constexpr const char* kUnknownProfileBindingKind = "A profile binding has the unknown kind {0}.";
inline constexpr const char* kRepeatedMoveHalf = "A profile binds one half of the move axis twice; the later binding is used.";
inline constexpr const char* kUnpairedMoveHalf = "A profile binds only one half of the move axis; it is left out.";

/// The device layer's own controls: a fixed id each (keyboard set, then touch set).
inline constexpr const char* kKeyMoveId = "Keyboard.Move";
inline constexpr const char* kKeyJumpId = "Keyboard.Jump";
inline constexpr const char* kKeyActionId = "Keyboard.Action";
inline constexpr const char* kKeyGrabId = "Keyboard.Grab";
inline constexpr const char* kKeyBackId = "Keyboard.Back";
inline constexpr const char* kKeyConfirmPadId = "Keyboard.Confirm";
inline constexpr const char* kKeyConfirmId = "Keyboard.Confirm.2";
inline constexpr const char* kKeyLeftId = "Keyboard.Left";
inline constexpr const char* kKeyRightId = "Keyboard.Right";
inline constexpr const char* kKeyUpId = "Keyboard.Up";
inline constexpr const char* kKeyDownId = "Keyboard.Down";
inline constexpr const char* kTouchMoveId = "Touch.Move";
inline constexpr const char* kTouchJumpId = "Touch.Jump";
inline constexpr const char* kTouchActionId = "Touch.Action";
inline constexpr const char* kTouchGrabId = "Touch.Grab";
inline constexpr const char* kTouchTapId = "Touch.Tap";
/// The save-store key of the forced-profile flag.
inline constexpr const char* kForcedProfileKey = "Input.ForcedProfile";
/// Between the joystick names of one poll.
inline constexpr const char* kJoystickNameSeparator = ", ";
/// Prompt placeholders: opening + control name + closing; image markup the same way.
inline constexpr const char* kPlaceholderOpen = "[";
inline constexpr const char* kPlaceholderClose = "]";
inline constexpr const char* kImageOpen = "<sprite=";
inline constexpr const char* kImageClose = ">";
/// Labels: a rebound keyboard move axis ({0}, {1}: its halves, {2}: the jump key), the
/// move axis of the keys as shipped, a controller's move axis ({0}, {1}: its halves).
inline constexpr const char* kKeyboardMoveLabel = "{0}/{1}/{2}";
inline constexpr const char* kKeyboardMoveText = "arrow keys";
inline constexpr const char* kControllerMoveLabel = "{0}/{1}";
/// The words of a joystick binding's name that are translated for its label (the first is kJoystickPrefix).
inline constexpr const char* kJoystickButtonWord = "button";
inline constexpr const char* kJoystickAxisWord = "axis";
/// Detection's messages ({0}: a joystick's name, a profile's name, the joined names).
inline constexpr const char* kNoDeviceHost = "No input device host is in the scene; the controls were not rebuilt.";
inline constexpr const char* kNoInputLibrary = "No input library is in the scene; the controls were not rebuilt.";
inline constexpr const char* kJoystickSeen = "Joystick: {0}";
inline constexpr const char* kProfileChosen = "Controller profile: {0}";
inline constexpr const char* kNoJoysticks = "No joysticks connected";
inline constexpr const char* kJoysticksChanged = "The joysticks changed: {0}";
/// The developer overlay.
inline constexpr const char* kOverlayJoysticks = "Joysticks:";
inline constexpr const char* kOverlayJoystickLine = "  ";
inline constexpr const char* kOverlayProfile = "Profile: ";
inline constexpr const char* kOverlayNoProfile = "none";
inline constexpr const char* kOverlayInputs = "Moving inputs:";
inline constexpr const char* kOverlayValueSeparator = " = ";
/// A player input entry whose control id is not in the control-name table ({0}: the id, {1}: the command).
inline constexpr const char* kUnknownControlId = "No control has the id {0}; the entry for '{1}' is skipped.";
/// Rebinding's refusals.
inline constexpr const char* kAlreadyListening = "The input library is already listening for a binding.";
inline constexpr const char* kListenToGroup = "A control group has no binding slots to listen for.";
inline constexpr const char* kListenSlot = "No binding slot to listen for: ";

} // namespace skarvel::InputTexts
