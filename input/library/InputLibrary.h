#pragma once
// The game's input manager: every named control, the sources that feed them, the
// global control settings and the per-frame update that turns readings into
// control states. The first library with the default name that wakes becomes
// Instance and moves under the persistent root; it is never created on demand.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/lang/Delegate.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/object/Ref.h"
#include "engine/scene/MonoBehaviour.h"
#include "input/InputTexts.h"
#include "input/controls/ControlGroup.h"
#include "input/controls/IInputSettings.h"
#include "input/sources/IInputSource.h"
#include "input/storage/IBindingStore.h"

namespace skarvel {

/// Listening ended (the control is always empty) and whether a binding was taken.
using InputCallback = engine::Delegate<void(const std::shared_ptr<InputControl>&, bool)>;
/// A binding slot of the control being rebound.
using InputCallback2 = engine::Delegate<void(const std::shared_ptr<InputControl>&, int32_t)>;

class InputLibrary : public engine::MonoBehaviour, public IInputSettings {
public:
    /// The start of the error text of a duplicate name in AddSource (the name follows).
    static constexpr const char* kDuplicateSourceText = InputTexts::kDuplicateSource;

    using ControlList = std::vector<std::shared_ptr<InputControl>>;

    InputLibrary() = default;

    /// Where LoadBindings and SaveBindings read and write; null stores nothing.
    std::shared_ptr<IBindingStore> Store = DefaultStore();
    /// Appended to Name to form the storage section.
    int32_t SectionNumber = 0;

    /// The library's name; only one with the default name becomes Instance.
    std::string Name = InputTexts::kDefaultLibraryName;
    /// While set, controls are not updated and keep their states.
    bool Blocked = false;

    /// The singleton, or null (callers skip input then).
    static engine::Ref<InputLibrary> Instance();
    /// The binding that stands for no binding at all; it always reads 0.
    static const InputBinding& NoBinding();
    /// The store every library starts with: one preferences section shared by all.
    static const std::shared_ptr<IBindingStore>& DefaultStore();
    /// Real seconds per frame since the last library update, shared by all libraries.
    static float FrameDelta();

    float Threshold() const override { return threshold_; }
    void set_Threshold(float value) { threshold_ = value; }
    float DeadZone() const override { return deadZone_; }
    void set_DeadZone(float value) { deadZone_ = value; }
    float Sensitivity() const override { return sensitivity_; }
    void set_Sensitivity(float value) { sensitivity_ = value; }
    float Gravity() const override { return gravity_; }
    void set_Gravity(float value) { gravity_ = value; }
    float RepeatDelay() const override { return repeatDelay_; }
    void set_RepeatDelay(float value) { repeatDelay_ = value; }
    float RepeatInterval() const override { return repeatInterval_; }
    void set_RepeatInterval(float value) { repeatInterval_ = value; }

    /// Registers a source under its name; an error (and no change) when the name is taken.
    void AddSource(const std::shared_ptr<IInputSource>& source);
    /// The first registered source that is a T, in registration order; null when none is.
    template <class T>
    std::shared_ptr<T> GetSource() const {
        for (const auto& source : sources.Values())
            if (auto typed = std::dynamic_pointer_cast<T>(source)) return typed;
        return nullptr;
    }
    /// The current raw reading of one binding; an error when no source reads its kind.
    float GetBindingValue(const InputBinding& binding);

    /// The top-level group of a name, made when create is set.
    std::shared_ptr<ControlGroup> FindControl(const std::string& name, bool create = false);
    /// The top-level group for an empty group name, else its sub-group of that group name.
    std::shared_ptr<ControlGroup> GetControl(const std::string& name, std::string_view group, bool create = false);
    bool HasControl(const std::string& name, std::string_view group) { return GetControl(name, group) != nullptr; }
    /// Places each control under its name and group; an error for an id already registered.
    void AddControls(const ControlList& controls);
    /// Takes a control out; true when its id was registered.
    bool RemoveControl(InputControl& control);
    void RemoveAllControls();
    std::shared_ptr<InputControl> FindControlById(const std::string& id) const;
    /// The index-th child of GetControl (name, group), null when there is no such control.
    std::shared_ptr<InputControl> GetChild(const std::string& name, std::string_view group, int32_t index);
    /// Every leaf control.
    static ControlList EnumerateControls(InputLibrary& library);
    /// The direct children of GetControl (name, group); nothing when there is none.
    static ControlList EnumerateControlsByName(InputLibrary& library, const std::string& name, std::string_view group);
    /// The controls of every sub-group of a name.
    ControlList EnumerateNamedControls(const std::string& name);
    /// Every leaf control drops its custom bindings.
    static void ResetControls(InputLibrary& library);

    /// Queries by name and group; false and 0 for a name never added.
    bool GetButtonState(const std::string& name, std::string_view group, int32_t mode);
    bool GetButton(const std::string& name) { return GetButtonState(name, {}, 0); }
    bool GetButton(const std::string& name, std::string_view group) { return GetButtonState(name, group, 0); }
    bool GetButtonMode(const std::string& name, int32_t mode) { return GetButtonState(name, {}, mode); }
    bool GetButtonHeld(const std::string& name, std::string_view group = {}) { return GetButtonState(name, group, 2); }
    bool GetButtonDown(const std::string& name, std::string_view group = {}) { return GetButtonState(name, group, 40); }
    float GetAxisValue(const std::string& name, std::string_view group, int32_t mode);
    float GetAxis(const std::string& name) { return GetAxisValue(name, {}, 0); }
    float GetAxis(const std::string& name, std::string_view group) { return GetAxisValue(name, group, 0); }
    float GetAxis(const std::string& name, int32_t mode) { return GetAxisValue(name, {}, mode); }

    /// The registered sources by name (case-insensitive), in registration order.
    engine::Dictionary<std::string, std::shared_ptr<IInputSource>, engine::OrdinalIgnoreCaseHash,
                       engine::OrdinalIgnoreCaseEqual>
        sources;

    /// The storage section: Name and SectionNumber.
    std::string SectionName() const;
    /// Reads the stored entry of every control; an entry that does not read back is
    /// logged with its key and skipped, so the others still load.
    void LoadBindings();
    /// Replaces the stored entries with those of every control that has custom bindings.
    void SaveBindings();

    /// A reading above Threshold on any of these ends listening without a binding.
    std::vector<InputBinding> CancelBindings{InputBinding::FromKeyCode(engine::KeyCode::Escape)};
    void set_CancelBindings(std::vector<InputBinding> bindings) { CancelBindings = std::move(bindings); }

    /// Listens for new bindings of every slot of the control in turn, with any binding or the filter's.
    void StartListen(const std::shared_ptr<InputControl>& control);
    void StartListen(const std::shared_ptr<InputControl>& control, BindingFilter filter);
    /// Listens for one slot (or, for a negative index, every slot); an error while listening, for a
    /// group, or for an index not below the control's binding count.
    void StartListen(const std::shared_ptr<InputControl>& control, int32_t index, BindingFilter filter);
    /// Ends listening as failed; nothing when not listening.
    void CancelListen();
    /// Ends listening for the control: every control is claimed until released, then ListenFinished.
    void FinishListen(const std::shared_ptr<InputControl>& control, bool success);
    bool IsListening() const { return listening_ != nullptr; }
    /// The listening routine, not yet started. A newer routine or a cancel ends it at its next step.
    engine::Routine ListenRoutine(std::shared_ptr<InputControl> control, int32_t index, BindingFilter filter);

    void add_ListenSlotStarted(const InputCallback2& handler) { listenSlotStarted_.Add(handler); }
    void remove_ListenSlotStarted(const InputCallback2& handler) { listenSlotStarted_.Remove(handler); }
    void add_ListenSlotBound(const InputCallback2& handler) { listenSlotBound_.Add(handler); }
    void remove_ListenSlotBound(const InputCallback2& handler) { listenSlotBound_.Remove(handler); }
    void add_ListenFinished(const InputCallback& handler) { listenFinished_.Add(handler); }
    void remove_ListenFinished(const InputCallback& handler) { listenFinished_.Remove(handler); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct ListenState;
    // One scan of the cancel bindings and the candidates; true when listening ended.
    bool WatchForBinding(ListenState& state);

    void UpdateLeaf(InputControl& control);
    IInputSource* SourceFor(const InputBinding& binding);
    // Every control a save or load reaches, with its entry key: the children of each top-level
    // group (a sub-group's leaves before the sub-group), then the top-level group.
    void VisitStoredControls(void (InputLibrary::*visit)(InputControl&, const std::string&));
    void LoadEntry(InputControl& control, const std::string& key);
    void SaveEntry(InputControl& control, const std::string& key);
    // The entry keys of a leaf and of a group.
    std::string LeafKey(const std::string& section, InputControl& control);
    std::string GroupKey(const std::string& section, InputControl& group);

    float threshold_ = 0.5f;
    float deadZone_ = 0.001f;
    float sensitivity_ = 3.0f;
    float gravity_ = 3.0f;
    float repeatDelay_ = 0.4f;
    float repeatInterval_ = 0.1f;
    engine::Dictionary<std::string, std::shared_ptr<ControlGroup>, engine::OrdinalIgnoreCaseHash,
                       engine::OrdinalIgnoreCaseEqual>
        controls_;
    engine::Dictionary<std::string, std::shared_ptr<InputControl>> idRegistry_;
    // One reading per binding of the control being updated; as long as the longest binding list.
    std::vector<float> scratch_;
    // The source of the last kind looked up, while the number of sources is unchanged (held, so
    // that a source taken out of the dictionary by hand stays alive).
    std::string lastKind_;
    std::shared_ptr<IInputSource> lastSource_;
    int32_t lastSourceCount_ = 0;
    // Kinds without a source already reported by the update.
    std::unordered_set<std::string> reportedKinds_;
    // The control being rebound, the count of listen routines started, the latest one's handle.
    std::shared_ptr<InputControl> listening_;
    int32_t listenCount_ = 0;
    std::shared_ptr<engine::Coroutine> listenRoutine_;
    engine::MulticastDelegate<void(const std::shared_ptr<InputControl>&, int32_t)> listenSlotStarted_;
    engine::MulticastDelegate<void(const std::shared_ptr<InputControl>&, int32_t)> listenSlotBound_;
    engine::MulticastDelegate<void(const std::shared_ptr<InputControl>&, bool)> listenFinished_;
};

} // namespace skarvel
